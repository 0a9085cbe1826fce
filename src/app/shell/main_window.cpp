#include "app/shell/main_window.h"

#include "app/base/panel_view.h"
#include "app/forms/pictures.h"
#include "app/forms/stats_window.h"
#include "app/forms/texts.h"
#include "app/shell/features.h"
#include "app/shell/shut_down.h"
#include "app/shell/start_up.h"

#include <QCloseEvent>
#include <QPaintEvent>

namespace penvox {

namespace {
// The window itself exists before its design is built onto it.
QWidget* prepared(QWidget* window) {
    window->setObjectName(QStringLiteral("窗口"));
    window->setWindowIcon(pictures::programIcon());
    window->setMinimumSize(400, 400);
    window->setGeometry(50, 50, 1118, 839);
    return window;
}
}  // namespace

MainWindow::MainWindow(Platform& platform, const RunPlaces& places)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      platform_(platform),
      state_(platform, places),
      form_(prepared(this)),
      editor_(form_.editorBox) {
    editor_.setUnicodeText(texts::greeting());
    form_.panel->bind(state_.preferences);
    const FeatureContext context{state_, form_, editor_, platform};
    features_ = std::make_unique<Features>(context);
    shutDown_ = std::make_unique<ShutDown>(context, context.ending(), *features_);
}

MainWindow::~MainWindow() = default;

bool MainWindow::start() {
    if (!StartUp(FormContext{state_, form_, editor_}, platform_, platform_, platform_, platform_, *features_).run())
        return false;
    shutDown_->watchOutsideEndings();
    return true;
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Nothing to lay out while it is in the task bar, or before the features exist.
    if (isMinimized() || !features_) return;
    features_->layout.run();
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (features_) features_->layout.dockStatsWindow();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (shutDown_->done() || shutDown_->run()) {
        event->accept();
        form_.stats->close();
        return;
    }
    event->ignore();  // the writing could not be saved: the program stays open
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) { features_->opening.dragEnter(event); }

void MainWindow::dropEvent(QDropEvent* event) { features_->opening.drop(event); }

void MainWindow::paintEvent(QPaintEvent* event) { features_->background.paintWindow(this, event->rect()); }

}  // namespace penvox
