#pragma once
// Hot keys for the whole desktop.
//
// Under X11 each key is grabbed on the root window (with and without the
// NumLock and CapsLock modifiers, so those locks do not disable it), and the
// presses are picked out of Qt's native event stream. Where no global grab
// exists (Wayland, the offscreen platform of the tests) the same keys work as
// shortcuts of the whole application while one of its windows has the focus.
//
// Only one program on an X server can grab a key, so with two copies of
// Penvox running the first one holds the keys. A key acts on the copy the
// writer is in: the holder looks at the window that has the keyboard, and
// when it belongs to another copy (every window of a copy carries the
// property _PENVOX_HOT_KEYS) it hands the key over to it in a client message
// (_PENVOX_HOT_KEY, the virtual-key code) instead of acting itself. A copy
// whose grab was refused keeps the key all the same: it arrives handed over,
// or as an ordinary key press while one of its windows has the keyboard and
// no other program holds it; and the copy grabs it again whenever it becomes
// the active program, so the keys are global again once the holder has ended.
//
// Keys are given as Windows virtual-key codes, as the rest of the program
// knows them; F1 to F12 (112 to 123) are the ones understood.
#include <QAbstractNativeEventFilter>
#include <QList>
#include <QObject>
#include <cstdint>
#include <functional>

struct xcb_connection_t;
class QWindow;

namespace penvox {

class GlobalHotKeys final : public QObject, public QAbstractNativeEventFilter {
public:
    explicit GlobalHotKeys(QObject* parent = nullptr);
    ~GlobalHotKeys() override;
    GlobalHotKeys(const GlobalHotKeys&) = delete;
    GlobalHotKeys& operator=(const GlobalHotKeys&) = delete;

    // Takes the key for this program. Returns a new id (non-zero, larger than
    // every earlier one), or 0 when the key is unknown, not on the keyboard,
    // or already registered here. A key another program has grabbed still
    // gets its id (see above); isGrabbed tells whether this program holds it.
    int registerKey(int virtualKey);
    bool isGrabbed(int id) const;
    void setHandler(std::function<void(int id)> handler);

    // True when the keys are grabbed on the X server, false when they only
    // work inside the application.
    bool isGlobal() const { return connection_ != nullptr; }

    // The X keysym of a virtual-key code, 0 when the key is not supported.
    static std::uint32_t keysymOf(int virtualKey);
    // The Qt key of a virtual-key code, 0 when the key is not supported.
    static int qtKeyOf(int virtualKey);

protected:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Grab {
        std::uint32_t root;
        std::uint8_t keycode;
        std::uint16_t modifiers;
    };
    struct Registration {
        int id;
        int virtualKey;
        int qtKey;
        QList<std::uint8_t> keycodes;  // X11 only
        QList<Grab> grabs;             // X11 only
    };

    QList<std::uint8_t> keycodesOf(std::uint32_t keysym) const;
    std::uint16_t numLockMask() const;
    bool grabAll(Registration& registration);
    void grabAgain();
    void ungrab(const QList<Grab>& grabs);
    void fire(int id);

    // The handing over between copies.
    std::uint32_t internAtom(const char* name) const;
    void mark(QWindow* window) const;
    void pressed(int id, int virtualKey);
    std::uint32_t otherCopyWithKeyboard() const;
    bool ownWindow(std::uint32_t window) const;
    bool marked(std::uint32_t window) const;
    bool handOver(std::uint32_t window, int virtualKey) const;

    xcb_connection_t* connection_ = nullptr;
    QList<std::uint32_t> roots_;
    std::uint16_t numLock_ = 0;
    std::uint32_t markAtom_ = 0;      // _PENVOX_HOT_KEYS
    std::uint32_t handOverAtom_ = 0;  // _PENVOX_HOT_KEY
    QList<Registration> registrations_;
    std::function<void(int id)> handler_;
    int lastId_ = 0;
};

}  // namespace penvox
