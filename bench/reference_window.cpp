// The floor the benchmark measures the program against: a plain window over the whole display
// holding one label, the least any full-screen screen costs to reach the display. Any key hands
// over to a second such window, the least a hand-over between full-screen screens costs.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

namespace {

class PlainScreen final : public QWidget {
public:
    explicit PlainScreen(const QString& text)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(text, this), 0, Qt::AlignCenter);
        setGeometry(QGuiApplication::primaryScreen()->geometry());
    }

protected:
    void keyPressEvent(QKeyEvent*) override
    {
        if (m_handed_over) {
            return;
        }
        m_handed_over = true;
        (new PlainScreen(QStringLiteral("second screen")))->show();
        close();
    }

private:
    bool m_handed_over = false;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    (new PlainScreen(QStringLiteral("first screen")))->show();
    return QApplication::exec();
}
