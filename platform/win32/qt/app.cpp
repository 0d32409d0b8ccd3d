// The toolkit's application object: its style, palette and fonts, the input filter, the
// standard control classes and accessibility, and its end.
#include "win32_internal.h"
#include "win32_widgets.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

#include <clocale>
#include <string>

namespace win32 {

namespace {

bool g_ownApplication = false;

void SetClassicPalette() {
    QPalette p;
    const QColor face(192, 192, 192);
    p.setColor(QPalette::Window, face);
    p.setColor(QPalette::Button, face);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, face);
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::ButtonText, Qt::black);
    p.setColor(QPalette::Highlight, QColor(0, 0, 128));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Light, Qt::white);
    p.setColor(QPalette::Midlight, QColor(223, 223, 223));
    p.setColor(QPalette::Mid, QColor(160, 160, 160));
    p.setColor(QPalette::Dark, QColor(128, 128, 128));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    p.setColor(QPalette::ToolTipText, Qt::black);
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(128, 128, 128));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(128, 128, 128));
    QApplication::setPalette(p);
}

} // namespace

void EnsureApplication(const char* programName) {
    static bool ready = false;
    if (ready)
        return;
    ready = true;
    if (!QCoreApplication::instance()) {
        // Only the program name: no option on the command line reaches the toolkit.
        static std::string name = programName && *programName ? programName : "win32";
        static int argc = 1;
        static char* argv[] = {name.data(), nullptr};
        QApplication::setDesktopSettingsAware(false);
        new QApplication(argc, argv);
        g_ownApplication = true;
    }
    // The toolkit has set the process locale from the environment; numbers are read and
    // written the same under every locale.
    std::setlocale(LC_NUMERIC, "C");
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(style);
    SetClassicPalette();
    QApplication::setFont(DialogFont());
    InstallInputFilter();
    // The focus is ours: SetFocus, and controls taking it when clicked (InputFilter). The
    // toolkit's own focus changes on window activation are not followed, so that the two
    // never argue over which window is active.
    RegisterStandardControls();
    InstallAccessibility();
}

void ShutdownApplication() {
    for (HWND h : TopLevelHandles())
        DestroySilently(h);
    CloseHelp();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (g_ownApplication) {
        delete qApp;
        g_ownApplication = false;
    }
}

} // namespace win32
