#pragma once
// The entry windows' small number boxes.
#include <QObject>
#include <QString>

class QLineEdit;

namespace penvox {

// What the small number boxes of the entry windows do besides editing:
// characters typed (as keys or as an input method's committed text) that are
// not in `allowed` are dropped, while pasted text goes in as it is; with
// `clearOnPress` a left mouse press empties the box; with `clearOnFocus` the
// box empties whenever it is given the focus (but not when its window merely
// becomes active again, which would throw away what was typed before).
class EntryBoxFilter : public QObject {
    Q_OBJECT
public:
    struct Rules {
        QString allowed;  // empty: everything may be typed
        bool clearOnPress = false;
        bool clearOnFocus = false;
    };
    EntryBoxFilter(QLineEdit* box, Rules rules);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool typable(QChar ch) const;
    QLineEdit* box_;
    Rules rules_;
};

}  // namespace penvox
