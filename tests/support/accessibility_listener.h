#pragma once

#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

// What a screen reader is told, caught in-process: while a listener lives, accessibility is on as
// it is when a screen reader runs, and every event is recorded with the texts its object carries
// at that moment. One listener at a time.
class AccessibilityListener {
public:
    struct Heard {
        QAccessible::Event type;
        QPointer<QObject> object;
        QString name;
        QString description;
        QString value;
    };

    AccessibilityListener();
    ~AccessibilityListener();
    AccessibilityListener(const AccessibilityListener&) = delete;
    AccessibilityListener& operator=(const AccessibilityListener&) = delete;

    // The names an object carried with each event of a kind, in order.
    QStringList names(const QObject* object, QAccessible::Event type) const;
    void clear() { heard.clear(); }

    QList<Heard> heard;
};

// What a screen reader walking the tree from `root` reads: the name of every object in it that is
// not invisible, and of nothing under an invisible one.
QStringList readable_names(QObject* root);
