// The toolkit's application object, the input filter that turns toolkit input into messages,
// and the stand-in's main().
#include "win32_internal.h"
#include "win32_widgets.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QStyleFactory>

#include <clocale>
#include <deque>
#include <string>

namespace win32 {

void RegisterButtonClass();
void RegisterStandardControls();

namespace {

bool g_ownApplication = false;

// Keys typed while a command chosen from a menu waits in the queue. On the platform, posted
// messages come before input: such keys are read once the command has been carried out, by
// whatever has the keyboard then (the box the command opened, or the menu bar again). The
// toolkit hands them over at once, so they are held here and handed on afterwards
// (HandOnHeldKeys); taken at once, Alt+H, A typed twice opened the menu and chose About
// again before the first About box had come up.
struct HeldKey {
    QEvent::Type type;
    int key;
    Qt::KeyboardModifiers modifiers;
    quint32 scanCode, virtualKey, nativeModifiers;
    QString text;
    bool autoRepeat;
};
std::deque<HeldKey> g_heldKeys;
bool g_handingOn = false;

bool HoldingKeys() {
    return MenuCommandWaiting() || (!g_heldKeys.empty() && !g_handingOn);
}

// Keys typed into our windows become WM_KEYDOWN/WM_KEYUP posted to the window that has the
// focus; the controls' own procedures hand them back to their widgets (ReplayKeyToWidget).
class InputFilter : public QObject {
public:
    using QObject::QObject;

private:
    // A control that takes the focus when clicked does so in our records too, whether or not
    // the toolkit thinks its window is active.
    static void takeFocusOnClick(QObject* object) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget || IsReplayingInput())
            return;
        HWND hwnd = HandleOfWidget(widget);
        Window* w = FromHandle(hwnd);
        QWidget* own = w ? WidgetOf(*w) : nullptr;
        if (!w || !w->cls->factory || !own || !own->isEnabled() ||
            !(own->focusPolicy() & Qt::ClickFocus))
            return;
        if (FocusHandle() != hwnd)
            MoveFocus(hwnd, false);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            takeFocusOnClick(object);
            return false;
        }
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease &&
            type != QEvent::ShortcutOverride)
            return false;
        if (IsReplayingInput())
            return false;
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget || !widget->property("win32.hwnd").isValid())
            return false;
        HWND hwnd = HandleOfWidget(widget);
        if (!hwnd)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (type == QEvent::ShortcutOverride) {
            // Our windows take their keys themselves, except Alt+letter for the menu bar (which
            // waits, too, while keys are held).
            if (!(key->modifiers() & Qt::AltModifier) || HoldingKeys())
                event->accept();
            return false;
        }
        if (HoldingKeys()) {
            g_heldKeys.push_back({type, key->key(), key->modifiers(), key->nativeScanCode(),
                                  key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                                  key->isAutoRepeat()});
            return true;
        }
        PostKeyEvent(hwnd, *key);
        return true;
    }
};

// Where a key typed now goes: an open menu, else the modal box that blocks the rest, else the
// focus.
QWidget* KeyboardOwner() {
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    QWidget* focus = QApplication::focusWidget();
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && (!focus || focus->window() != modal->window()))
        return modal->focusWidget() ? modal->focusWidget() : modal;
    return focus;
}

} // namespace

void ForgetHeldKeys() {
    g_heldKeys.clear();
}

void HandOnHeldKeys() {
    if (g_handingOn)
        return;
    g_handingOn = true;
    // A key that chooses a command again holds the rest until that one has been carried out.
    while (!g_heldKeys.empty() && !MenuCommandWaiting()) {
        const HeldKey k = g_heldKeys.front();
        g_heldKeys.pop_front();
        QWidget* target = KeyboardOwner();
        if (!target)
            continue;
        // Alt itself is not handed on: the menu bar would see it pressed and let go alone,
        // with the Alt+letter between taken here, and enter its menu mode.
        if (k.key == Qt::Key_Alt)
            continue;
        if ((k.modifiers & Qt::AltModifier) && !QApplication::activePopupWidget()) {
            if (k.type == QEvent::KeyPress && ChooseFromMenuBar(target, k.key))
                continue;
            // A message box has no mnemonics; handed to it, the owner's menu bar, which
            // watches for Alt, would take the key instead.
            if (!target->window()->property("win32.hwnd").isValid())
                continue;
        }
        QKeyEvent e(k.type, k.key, k.modifiers, k.scanCode, k.virtualKey, k.nativeModifiers, k.text,
                    k.autoRepeat);
        QCoreApplication::sendEvent(target, &e);
    }
    g_handingOn = false;
}

namespace {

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
    qApp->installEventFilter(new InputFilter(qApp));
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
