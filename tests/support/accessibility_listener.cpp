/*
 * Catches accessibility events in-process for tests. The constructor points the file-level
 * `listening` at itself, installs `hear` as Qt's update handler and turns platform accessibility
 * on. The destructor undoes these steps in reverse order. `hear` appends each event together with
 * its object's texts at that moment, `names` filters that record, and `readable_names` walks the
 * accessible tree from a root.
 */
#include "accessibility_listener.h"

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

// The one instance that `hear` writes to. While it is null, events are dropped.
AccessibilityListener* listening = nullptr;

void hear(QAccessibleEvent* event)
{
    if (listening == nullptr) {
        return;
    }
    // The interface may be null, in which case the name, description and value are recorded as
    // empty.
    QAccessibleInterface* object = event->accessibleInterface();
    listening->heard.append({
        .type = event->type(),
        .object = event->object(),
        .name = object != nullptr ? object->text(QAccessible::Name) : QString(),
        .description = object != nullptr ? object->text(QAccessible::Description) : QString(),
        .value = object != nullptr ? object->text(QAccessible::Value) : QString(),
    });
}

// Events reach the handler only while accessibility is on, which a screen reader's bridge turns on.
void set_active(bool active)
{
    // Where the platform offers no accessibility, nothing is switched.
    if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility()) {
        platform->setActive(active);
    }
}

} // namespace

AccessibilityListener::AccessibilityListener()
{
    listening = this;
    QAccessible::installUpdateHandler(hear);
    set_active(true);
}

AccessibilityListener::~AccessibilityListener()
{
    // Teardown runs in the reverse order of the constructor.
    set_active(false);
    QAccessible::installUpdateHandler(nullptr);
    listening = nullptr;
}

QStringList AccessibilityListener::names(const QObject* object, QAccessible::Event type) const
{
    QStringList found;
    for (const Heard& event : heard) {
        if (event.object == object && event.type == type) {
            found << event.name;
        }
    }
    return found;
}

namespace {

void read_names(QAccessibleInterface* object, QStringList& names, int depth)
{
    // The depth cap of 64 stops the walk on a very deep or looping tree. An invisible object hides
    // its whole subtree.
    if (object == nullptr || depth > 64 || object->state().invisible) {
        return;
    }
    const QString name = object->text(QAccessible::Name);
    if (!name.isEmpty()) {
        names << name;
    }
    for (int i = 0; i < object->childCount(); ++i) {
        read_names(object->child(i), names, depth + 1);
    }
}

} // namespace

QStringList readable_names(QObject* root)
{
    QStringList names;
    read_names(QAccessible::queryAccessibleInterface(root), names, 0);
    return names;
}
