#include "app/companions/custom_background.h"

#include "app/companions/background_window.h"
#include "app/forms/open_windows.h"
#include "app/forms/texts.h"
#include "core/documents/atomic_file.h"
#include "core/points/points_rules.h"
#include "platform/qt_text.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace penvox {

CustomBackground::CustomBackground(FormContext context, Dialogs& dialogs) : context_(context), dialogs_(dialogs) {
    connect(context_.form.menu(MenuItem::Background), &QAction::triggered, this, [this] { open(); });
}

BackgroundWindow* CustomBackground::open() {
    QWidget* parent = context_.form.window;
    if (auto* existing = qobject_cast<BackgroundWindow*>(activateOpenWindow(parent, BackgroundWindow::kTitle)))
        return existing;
    if (!points::customBackgroundAllowed(context_.state.pointsTotal)) {
        dialogs_.messageBox(
            parent, QStringLiteral("信息："),
            QStringLiteral("很抱歉，本功能是个历史遗留问题，目前仅对500积分以上用户体验，使用本功能可能会造成\r\n"
                           "软件卡顿和各种不稳定的可能，我们可能在未来尝试修复该功能，如果无法修复\r\n"
                           "就会删除本功能。"));
        return nullptr;
    }
    auto* window = new BackgroundWindow(context_.state, dialogs_, parent);
    connect(window, &BackgroundWindow::chosen, this, [this] {
        apply();
        repaint();  // the editor shows the new picture at once
    });
    present(window);
    return window;
}

bool CustomBackground::apply() {
    const QString path = context_.state.settings.text(keys::kEditorBackground);
    if (path.isEmpty()) {
        pictureMode_ = false;
        solidAgain();
        return false;
    }
    // A missing or broken picture leaves the mode on with nothing to show.
    QPixmap picture;
    std::string ignored;
    if (const std::optional<std::string> bytes = files::readAll(localPath(path), &ignored)) {
        picture.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<uint>(bytes->size()));
    }
    picture_ = picture;
    pictureMode_ = true;
    // Nothing to show: the editor's own colour under the text at once, not
    // the picture chosen before.
    if (picture_.isNull()) context_.form.editorBox->viewport()->setPalette(QPalette());
    context_.form.window->update();
    return true;
}

void CustomBackground::solidAgain() {
    // The solid background comes back at once: no picture behind the
    // window, the editor's own colour under the text.
    if (picture_.isNull()) return;
    picture_ = QPixmap();
    context_.form.editorBox->viewport()->setPalette(QPalette());
    context_.form.window->update();
}

void CustomBackground::repaint() {
    if (!pictureMode_) return;
    QPlainTextEdit* editor = context_.form.editorBox;
    QWidget* viewport = editor->viewport();
    if (!hooked_) {
        hooked_ = true;
        // A scroll moves the text but not the picture: the text area is
        // painted whole again instead of shifted.
        for (QScrollBar* bar : {editor->verticalScrollBar(), editor->horizontalScrollBar()})
            connect(bar, &QScrollBar::valueChanged, viewport, [this, viewport] {
                if (pictureMode_ && !picture_.isNull()) viewport->update();
            });
        // The text area's size and place settle only once the window is
        // shown; the brush follows them.
        viewport->installEventFilter(this);
    }
    buildBrush();
    viewport->update();
    emit repainted();
}

bool CustomBackground::eventFilter(QObject* watched, QEvent* event) {
    if (watched == context_.form.editorBox->viewport() && pictureMode_ &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::Show))
        buildBrush();
    return QObject::eventFilter(watched, event);
}

void CustomBackground::buildBrush() {
    QWidget* viewport = context_.form.editorBox->viewport();
    if (!picture_.isNull()) {
        // The part of the picture under the editor's text area, over the
        // button-face colour where the picture does not reach.
        const QPoint origin = viewport->mapTo(context_.form.window, QPoint(0, 0));
        QPixmap brush(viewport->size().expandedTo(QSize(1, 1)));
        brush.fill(QApplication::palette().color(QPalette::Button));
        {
            QPainter painter(&brush);
            painter.drawPixmap(QPoint(0, 0), picture_, QRect(origin, brush.size()));
        }
        QPalette palette = viewport->palette();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setBrush(group, QPalette::Base, QBrush(brush));
        viewport->setPalette(palette);
        viewport->setAutoFillBackground(true);
    }
}

void CustomBackground::paintWindow(QWidget* window, const QRect& area) const {
    if (!pictureMode_ || picture_.isNull()) return;
    QPainter painter(window);
    painter.setClipRect(area);
    painter.drawPixmap(0, 0, picture_);
}

}  // namespace penvox
