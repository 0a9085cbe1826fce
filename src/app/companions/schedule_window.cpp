#include "app/companions/schedule_window.h"

#include "app/companions/entry_box_filter.h"
#include "app/forms/open_windows.h"
#include "app/forms/placed.h"
#include "app/forms/texts.h"
#include "core/writing/entry_lines.h"
#include "platform/qt_text.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace penvox {

namespace {

const QString kNotWriting = QStringLiteral("还没有开始书写呢");

}  // namespace

ScheduleWindow::ScheduleWindow(EditorTools tools, QWidget* parent)
    : QWidget(parent, Qt::Window), tools_(std::move(tools)) {
    setUpCompanionWindow(this, QStringLiteral("添加一个日程"), QSize(267, 217));

    const auto label = [this](const QString& name, const QString& text, QRect place) {
        auto* result = placed<QLabel>(this, name, place, text);
        return result;
    };
    const auto box = [this](const QString& name, QRect place) {
        auto* result = placed<QLineEdit>(this, name, place);
        return result;
    };

    label(QStringLiteral("透明标签1"), QStringLiteral("选择日期："), {8, 16, 64, 24});
    const LocalDateTime now = tools_.state.clock.now();
    dateBox_ =
        placed<QDateEdit>(this, QStringLiteral("日期框1"), QRect(72, 17, 168, 24), QDate(now.year, now.month, now.day));
    dateBox_->setCalendarPopup(true);
    dateBox_->setDisplayFormat(QStringLiteral("yyyy年M月d日"));

    label(QStringLiteral("透明标签2"), QStringLiteral("输入时间："), {8, 59, 64, 24});
    hourBox_ = box(QStringLiteral("编辑框1"), {72, 60, 48, 24});
    label(QStringLiteral("透明标签3"), QStringLiteral("时"), {123, 60, 16, 24});
    minuteBox_ = box(QStringLiteral("编辑框2"), {144, 60, 48, 24});
    label(QStringLiteral("透明标签4"), QStringLiteral("分"), {195, 60, 16, 24});
    label(QStringLiteral("透明标签5"), QStringLiteral("日程内容："), {8, 90, 64, 24});
    lineBreak_ =
        placed<QCheckBox>(this, QStringLiteral("自动换行"), QRect(176, 88, 80, 24), QStringLiteral("添加换行符"));
    lineBreak_->setChecked(true);
    contentBox_ = box(QStringLiteral("编辑框3"), {8, 115, 192, 24});
    auto* addButton =
        placed<QPushButton>(this, QStringLiteral("开始书写按钮"), QRect(202, 114, 56, 24), QStringLiteral("添加日程"));
    note_ = label(QStringLiteral("透明标签6"), QStringLiteral("请输入以上内容来创建一个日程条目"), {8, 152, 248, 24});

    hourBox_->setInputMethodHints(Qt::ImhPreferNumbers);
    new EntryBoxFilter(hourBox_, {QStringLiteral("0123456789-"), true, false});
    new EntryBoxFilter(minuteBox_, {QString(), true, false});

    connect(contentBox_, &QLineEdit::returnPressed, this, &ScheduleWindow::addEntry);
    connect(addButton, &QPushButton::clicked, this, &ScheduleWindow::addEntry);
}

ScheduleWindow* ScheduleWindow::open(EditorTools tools, QWidget* parent) {
    if (auto* open = qobject_cast<ScheduleWindow*>(activateOpenWindow(parent, QStringLiteral("添加一个日程"))))
        return open;
    if (!tools.state.isWriting()) {
        tools.dialogs.messageBox(parent, texts::kProgramTitle, kNotWriting);
        return nullptr;
    }
    const bool schedule = tools.state.inSchedule();
    auto* window = new ScheduleWindow(std::move(tools), parent);
    if (!schedule) window->note_->setText(QStringLiteral("目前不是日程书写状态，您也可以添加清单"));
    present(window);
    return window;
}

void ScheduleWindow::addEntry() {
    // Writing may have ended while the window stood open: the line would go
    // into the idle editor and be lost, so nothing happens and the window stays.
    if (!tools_.state.isWriting()) {
        tools_.dialogs.messageBox(this, texts::kProgramTitle, kNotWriting);
        return;
    }
    if (hourBox_->text().isEmpty()) hourBox_->setText(QStringLiteral("*"));
    if (minuteBox_->text().isEmpty()) minuteBox_->setText(QStringLiteral("*"));
    const QDate date = dateBox_->date();
    const std::string line = entries::scheduleLine(lineBreak_->isChecked(), date.year(), date.month(), date.day(),
                                                   hourBox_->text().toStdString(), minuteBox_->text().toStdString(),
                                                   contentBox_->text().toStdString());
    // The window is gone once closed: what comes after works on a copy.
    const EditorTools tools = tools_;
    const std::size_t behind = tools.splice(toGbk(QString::fromStdString(line)));
    tools.activities.record(points::Activity::ScheduleEntryAdded);
    close();
    tools.placeCaret(behind);
}

}  // namespace penvox
