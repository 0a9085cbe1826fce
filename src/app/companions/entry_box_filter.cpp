#include "app/companions/entry_box_filter.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace penvox {

EntryBoxFilter::EntryBoxFilter(QLineEdit* box, Rules rules) : QObject(box), box_(box), rules_(std::move(rules)) {
    box->installEventFilter(this);
}

bool EntryBoxFilter::typable(QChar ch) const {
    return rules_.allowed.isEmpty() || !ch.isPrint() || rules_.allowed.contains(ch);
}

bool EntryBoxFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != box_) return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        // Shortcuts such as Ctrl+V carry no printable text and pass.
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        for (const QChar ch : typed)
            if (!typable(ch)) return true;
        return false;
    }
    case QEvent::InputMethod: {
        auto* input = static_cast<QInputMethodEvent*>(event);
        QString kept;
        for (const QChar ch : input->commitString())
            if (typable(ch)) kept += ch;
        if (kept != input->commitString())
            input->setCommitString(kept, input->replacementStart(), input->replacementLength());
        return false;
    }
    case QEvent::MouseButtonPress:
        if (rules_.clearOnPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) box_->clear();
        return false;
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (rules_.clearOnFocus && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            box_->clear();
        return false;
    }
    default: return false;
    }
}

}  // namespace penvox
