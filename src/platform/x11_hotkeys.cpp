#include "platform/x11_hotkeys.h"

#include <QtGui/qguiapplication_platform.h>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QPlatformSurfaceEvent>
#include <QWindow>

#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace penvox {

namespace {

// Windows virtual-key codes of F1 and F12, and the X keysym of F1
// (F2 to F12 follow it in both numberings).
constexpr int kVkF1 = 112;
constexpr int kVkF12 = 123;
constexpr std::uint32_t kKeysymF1 = 0xffbe;
constexpr std::uint32_t kKeysymNumLock = 0xff7f;

// The modifier bits of a key event that make it a different key
// combination; CapsLock and NumLock are left out since a locked key should
// not stop a hot key from working.
constexpr std::uint16_t kModifierBits = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_2 |
                                        XCB_MOD_MASK_3 | XCB_MOD_MASK_4 | XCB_MOD_MASK_5;

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using XcbReply = std::unique_ptr<T, FreeDeleter>;

// The reply to a request, nullptr on an error (a window that is gone), which
// is dropped rather than reported as an error of the program.
template <typename Reply, typename Cookie>
XcbReply<Reply> replyTo(Reply* (*get)(xcb_connection_t*, Cookie, xcb_generic_error_t**), xcb_connection_t* c,
                        Cookie cookie) {
    xcb_generic_error_t* error = nullptr;
    XcbReply<Reply> reply(get(c, cookie, &error));
    std::free(error);
    return reply;
}

// How far up from the window with the keyboard a copy's top-level window is
// looked for (a native child window inside it may hold the focus).
constexpr int kMaxWindowDepth = 16;

}  // namespace

GlobalHotKeys::GlobalHotKeys(QObject* parent) : QObject(parent) {
    if (qGuiApp == nullptr) return;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) connection_ = x11->connection();
    }
    if (connection_ != nullptr && xcb_connection_has_error(connection_) == 0) {
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        for (auto it = xcb_setup_roots_iterator(setup); it.rem > 0; xcb_screen_next(&it)) roots_.append(it.data->root);
        numLock_ = numLockMask();
        markAtom_ = internAtom("_PENVOX_HOT_KEYS");
        handOverAtom_ = internAtom("_PENVOX_HOT_KEY");
        QCoreApplication::instance()->installNativeEventFilter(this);
        for (QWindow* window : QGuiApplication::allWindows()) mark(window);
        // A key another program held is tried again when this one becomes active.
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive) grabAgain();
        });
    } else {
        connection_ = nullptr;
    }
    // Windows get their mark as they are made; keys this program does not
    // grab work while one of its windows has the keyboard.
    qGuiApp->installEventFilter(this);
}

GlobalHotKeys::~GlobalHotKeys() {
    // Once the application is gone its X connection is closed, and the
    // server has dropped the grabs with it.
    if (QCoreApplication::instance() == nullptr) return;
    if (connection_ != nullptr) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        for (const Registration& registration : std::as_const(registrations_)) ungrab(registration.grabs);
        xcb_flush(connection_);
    }
}

std::uint32_t GlobalHotKeys::keysymOf(int virtualKey) {
    if (virtualKey < kVkF1 || virtualKey > kVkF12) return 0;
    return kKeysymF1 + static_cast<std::uint32_t>(virtualKey - kVkF1);
}

int GlobalHotKeys::qtKeyOf(int virtualKey) {
    if (virtualKey < kVkF1 || virtualKey > kVkF12) return 0;
    return Qt::Key_F1 + (virtualKey - kVkF1);
}

void GlobalHotKeys::setHandler(std::function<void(int id)> handler) { handler_ = std::move(handler); }

int GlobalHotKeys::registerKey(int virtualKey) {
    const int qtKey = qtKeyOf(virtualKey);
    if (qtKey == 0) return 0;
    for (const Registration& registration : std::as_const(registrations_)) {
        if (registration.virtualKey == virtualKey) return 0;
    }
    Registration registration{0, virtualKey, qtKey, {}, {}};
    if (connection_ != nullptr) {
        registration.keycodes = keycodesOf(keysymOf(virtualKey));
        if (registration.keycodes.isEmpty()) return 0;
        // Refused when another program holds the key: it still reaches this
        // one while the writer is in it (handed over, or as an ordinary key).
        grabAll(registration);
    }
    registration.id = ++lastId_;
    registrations_.append(registration);
    return registration.id;
}

bool GlobalHotKeys::isGrabbed(int id) const {
    for (const Registration& registration : registrations_)
        if (registration.id == id) return !registration.grabs.isEmpty();
    return false;
}

void GlobalHotKeys::grabAgain() {
    for (Registration& registration : registrations_)
        if (registration.grabs.isEmpty() && !registration.keycodes.isEmpty()) grabAll(registration);
}

// The keycodes that give the keysym. Keys that give it unshifted come first
// and are the only ones taken when there are any: grabbing a key whose plain
// press means something else would steal that key from every program.
QList<std::uint8_t> GlobalHotKeys::keycodesOf(std::uint32_t keysym) const {
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    const int first = setup->min_keycode;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_generic_error_t* error = nullptr;
    XcbReply<xcb_get_keyboard_mapping_reply_t> reply(xcb_get_keyboard_mapping_reply(
        connection_, xcb_get_keyboard_mapping(connection_, setup->min_keycode, static_cast<std::uint8_t>(count)),
        &error));
    std::free(error);
    if (!reply || reply->keysyms_per_keycode == 0) return {};
    const int perKeycode = reply->keysyms_per_keycode;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(reply.get());
    const int length = xcb_get_keyboard_mapping_keysyms_length(reply.get());

    QList<std::uint8_t> plain, shifted;
    for (int i = 0; i < count && (i + 1) * perKeycode <= length; ++i) {
        const xcb_keysym_t* row = keysyms + i * perKeycode;
        if (row[0] == keysym) {
            plain.append(static_cast<std::uint8_t>(first + i));
            continue;
        }
        for (int column = 1; column < perKeycode; ++column) {
            if (row[column] == keysym) {
                shifted.append(static_cast<std::uint8_t>(first + i));
                break;
            }
        }
    }
    return plain.isEmpty() ? shifted : plain;
}

// The modifier bit NumLock sets: usually Mod2, but the keyboard map decides.
std::uint16_t GlobalHotKeys::numLockMask() const {
    const QList<std::uint8_t> numLockKeys = keycodesOf(kKeysymNumLock);
    xcb_generic_error_t* error = nullptr;
    XcbReply<xcb_get_modifier_mapping_reply_t> reply(
        xcb_get_modifier_mapping_reply(connection_, xcb_get_modifier_mapping(connection_), &error));
    std::free(error);
    if (reply && !numLockKeys.isEmpty()) {
        const int perModifier = reply->keycodes_per_modifier;
        const xcb_keycode_t* keycodes = xcb_get_modifier_mapping_keycodes(reply.get());
        const int length = xcb_get_modifier_mapping_keycodes_length(reply.get());
        for (int modifier = 0; modifier < 8; ++modifier) {
            for (int k = 0; k < perModifier && modifier * perModifier + k < length; ++k) {
                const xcb_keycode_t keycode = keycodes[modifier * perModifier + k];
                if (keycode != 0 && numLockKeys.contains(keycode)) return static_cast<std::uint16_t>(1u << modifier);
            }
        }
    }
    return XCB_MOD_MASK_2;
}

// Grabs every keycode of the registration on every root window, plain and
// with the lock modifiers. Either all grabs succeed or none is kept: another
// program holding the key makes the server refuse with BadAccess.
bool GlobalHotKeys::grabAll(Registration& registration) {
    QList<std::uint16_t> modifierSets{0, XCB_MOD_MASK_LOCK};
    if (numLock_ != XCB_MOD_MASK_LOCK) {
        modifierSets.append(numLock_);
        modifierSets.append(static_cast<std::uint16_t>(numLock_ | XCB_MOD_MASK_LOCK));
    }
    QList<Grab> attempts;
    QList<xcb_void_cookie_t> cookies;
    for (std::uint32_t root : std::as_const(roots_)) {
        for (std::uint8_t keycode : std::as_const(registration.keycodes)) {
            for (std::uint16_t modifiers : std::as_const(modifierSets)) {
                attempts.append(Grab{root, keycode, modifiers});
                cookies.append(xcb_grab_key_checked(connection_, 1, root, modifiers, keycode, XCB_GRAB_MODE_ASYNC,
                                                    XCB_GRAB_MODE_ASYNC));
            }
        }
    }
    bool allGranted = true;
    for (qsizetype i = 0; i < cookies.size(); ++i) {
        XcbReply<xcb_generic_error_t> error(xcb_request_check(connection_, cookies[i]));
        if (error)
            allGranted = false;
        else
            registration.grabs.append(attempts[i]);
    }
    if (!allGranted) {
        ungrab(registration.grabs);
        xcb_flush(connection_);
        registration.grabs.clear();
    }
    return allGranted && !registration.grabs.isEmpty();
}

void GlobalHotKeys::ungrab(const QList<Grab>& grabs) {
    for (const Grab& grab : grabs) xcb_ungrab_key(connection_, grab.keycode, grab.root, grab.modifiers);
}

void GlobalHotKeys::fire(int id) {
    if (handler_) {
        const auto handler = handler_;  // the handler may replace itself
        handler(id);
    }
}

bool GlobalHotKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (message == nullptr || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const std::uint8_t type = event->response_type & 0x7f;
    if (type == XCB_CLIENT_MESSAGE) {
        // A key another copy handed over: the writer is in this one.
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        if (handOverAtom_ == 0 || client->type != handOverAtom_ || client->format != 32) return false;
        const int virtualKey = static_cast<int>(client->data.data32[0]);
        for (const Registration& registration : std::as_const(registrations_)) {
            if (registration.virtualKey != virtualKey) continue;
            const int id = registration.id;
            QMetaObject::invokeMethod(
                this, [this, id] { fire(id); }, Qt::QueuedConnection);
        }
        return true;
    }
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) return false;
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    const std::uint16_t ignored = static_cast<std::uint16_t>(XCB_MOD_MASK_LOCK | numLock_);
    if ((key->state & kModifierBits & ~ignored) != 0) return false;
    for (const Registration& registration : std::as_const(registrations_)) {
        if (!registration.keycodes.contains(key->detail)) continue;
        if (type == XCB_KEY_PRESS) {
            // The handler may open a dialog with its own event loop: it runs
            // after Qt has finished with this native event, not inside it.
            const int id = registration.id, virtualKey = registration.virtualKey;
            QMetaObject::invokeMethod(
                this, [this, id, virtualKey] { pressed(id, virtualKey); }, Qt::QueuedConnection);
        }
        return true;  // the release of a hot key belongs to it too
    }
    return false;
}

bool GlobalHotKeys::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::PlatformSurface && connection_ != nullptr &&
        static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() == QPlatformSurfaceEvent::SurfaceCreated) {
        if (auto* window = qobject_cast<QWindow*>(watched)) mark(window);
        return QObject::eventFilter(watched, event);
    }
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return QObject::eventFilter(watched, event);
    int id = 0;
    for (const Registration& registration : std::as_const(registrations_)) {
        // A key grabbed on the X server never arrives as an ordinary key.
        if (registration.qtKey == key->key() && registration.grabs.isEmpty()) {
            id = registration.id;
            break;
        }
    }
    if (id == 0) return QObject::eventFilter(watched, event);
    // Accepting the shortcut override keeps a menu shortcut on the same key
    // from taking it; the key press that follows is the hot key.
    event->accept();
    if (type == QEvent::KeyPress) fire(id);
    return true;
}

// --- handing a key over to the copy the writer is in ----------------------------

std::uint32_t GlobalHotKeys::internAtom(const char* name) const {
    const auto reply = replyTo(xcb_intern_atom_reply, connection_,
                               xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name));
    return reply ? reply->atom : 0;
}

// Every top-level window of this program says that it takes keys handed over.
void GlobalHotKeys::mark(QWindow* window) const {
    if (markAtom_ == 0 || window->parent() != nullptr || window->handle() == nullptr) return;
    const std::uint32_t pid = static_cast<std::uint32_t>(::getpid());
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), markAtom_,
                        XCB_ATOM_CARDINAL, 32, 1, &pid);
    xcb_flush(connection_);
}

// A grabbed key was pressed: it is handed to the copy the writer is in, and
// acted on here when that is this one, no copy at all, or a copy that could
// not be reached.
void GlobalHotKeys::pressed(int id, int virtualKey) {
    const std::uint32_t other = otherCopyWithKeyboard();
    if (other != 0 && handOver(other, virtualKey)) return;
    fire(id);
}

// The top-level window of another copy that has the keyboard, or 0.
std::uint32_t GlobalHotKeys::otherCopyWithKeyboard() const {
    const auto focus = replyTo(xcb_get_input_focus_reply, connection_, xcb_get_input_focus(connection_));
    if (!focus) return 0;
    xcb_window_t window = focus->focus;
    for (int depth = 0; depth < kMaxWindowDepth; ++depth) {
        // None, PointerRoot or a root window: no program's window.
        if (window == XCB_NONE || window == XCB_INPUT_FOCUS_POINTER_ROOT || roots_.contains(window)) return 0;
        if (ownWindow(window)) return 0;
        if (marked(window)) return window;
        const auto tree = replyTo(xcb_query_tree_reply, connection_, xcb_query_tree(connection_, window));
        if (!tree) return 0;
        window = tree->parent;
    }
    return 0;
}

bool GlobalHotKeys::ownWindow(std::uint32_t window) const {
    for (QWindow* mine : QGuiApplication::allWindows()) {
        // winId() would make a native window for one that has none yet.
        if (mine->handle() != nullptr && mine->winId() == window) return true;
    }
    return false;
}

bool GlobalHotKeys::marked(std::uint32_t window) const {
    const auto reply = replyTo(xcb_get_property_reply, connection_,
                               xcb_get_property(connection_, 0, window, markAtom_, XCB_ATOM_CARDINAL, 0, 1));
    return reply && reply->type == XCB_ATOM_CARDINAL && reply->format == 32 &&
           xcb_get_property_value_length(reply.get()) == 4;
}

// The event goes to the client that made the window, the other copy; false
// when the window is gone by now.
bool GlobalHotKeys::handOver(std::uint32_t window, int virtualKey) const {
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = handOverAtom_;
    event.data.data32[0] = static_cast<std::uint32_t>(virtualKey);
    XcbReply<xcb_generic_error_t> error(
        xcb_request_check(connection_, xcb_send_event_checked(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                                                              reinterpret_cast<const char*>(&event))));
    return !error;
}

}  // namespace penvox
