#include "app/points/points_ledger.h"

#include "app/base/settings_panel.h"
#include "app/forms/colours.h"
#include "app/forms/texts.h"
#include "core/cipher/text_cipher.h"
#include "core/points/points_rules.h"
#include "core/settings/exclusive_lock.h"
#include "core/text/numbers.h"
#include "platform/qt_text.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <cstdint>

namespace penvox {

PointsLedger::PointsLedger(FormContext context, Clock& clock) : context_(context), clock_(clock) {
    connect(context_.form.panel->refreshTasks, &QPushButton::clicked, this, &PointsLedger::refreshTasks);
}

long long PointsLedger::storedTotal() const {
    const AppState& s = context_.state;
    const std::string total = cipher::decrypt(s.pointsFile.bytes(keys::kPointsTotal), toGbk(s.fixedKeyText));
    // The total is a signed 32-bit value: a stored text beyond its range wraps
    // as the total itself does when points are added.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(numbers::toInteger(total)));
}

void PointsLedger::load() {
    context_.state.pointsTotal = storedTotal();
    showTotal();
}

bool PointsLedger::payReward(const SettingKey& reward, const QString& marker, int earned) {
    AppState& s = context_.state;
    // Another copy paying at the same moment waits here, and then finds its
    // reward paid, or the total with this copy's points in it.
    const ExclusiveLock hold(
        localPath(QFileInfo(s.pointsFile.path()).absolutePath() + QStringLiteral("/.penvox-points.lock")));
    if (s.settings.text(reward) == marker) return false;
    // The total is a 32-bit value and wraps as one.
    s.pointsTotal =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(storedTotal()) + static_cast<std::uint32_t>(earned));
    store();
    s.settings.write(reward, marker);
    return true;
}

void PointsLedger::store() {
    const AppState& s = context_.state;
    s.pointsFile.writeBytes(keys::kPointsTotal, cipher::encrypt(std::to_string(s.pointsTotal), toGbk(s.fixedKeyText)));
}

void PointsLedger::showTotal() {
    QLabel* label = context_.form.panel->pointsLabel;
    label->setText(texts::kPointsPrefix + QString::number(context_.state.pointsTotal));
    label->adjustSize();
}

void PointsLedger::refreshTasks() {
    AppState& s = context_.state;
    SettingsPanel* panel = context_.form.panel;
    QTreeWidget* list = panel->taskList;
    list->clear();
    const SettingsFile& settings = s.settings;
    for (const points::Task& task : points::tasks()) {
        const QString today = s.todayStamp();
        const QString marker = task.daily ? today : texts::kTrue;
        const bool done = settings.text(task.activity) == marker;
        const QString text = QString::fromStdString(done ? points::doneText(task) : std::string(task.notDoneText));
        const int position = std::min(done ? task.donePosition : task.notDonePosition, list->topLevelItemCount());
        list->insertTopLevelItem(position, new QTreeWidgetItem(QStringList{text}));
        if (!done) continue;
        if (settings.text(task.reward) == marker) continue;
        const int earned =
            task.daily && points::isFiveFoldDay(clock_.now().weekday) ? task.fiveFoldPoints : task.points;
        payReward(task.reward, marker, earned);
    }
    // What the other copies paid shows too.
    s.pointsTotal = storedTotal();
    showTotal();
    for (const points::Title& title : points::titles()) {
        if (s.pointsTotal < title.threshold) continue;
        panel->titleLabel->setText(QString::fromUtf8(title.text));
        panel->titleLabel->adjustSize();
        if (title.colour) {
            QPalette colours = panel->titleLabel->palette();
            colours.setColor(QPalette::WindowText, colourFromValue(*title.colour));
            panel->titleLabel->setPalette(colours);
        }
    }
}

}  // namespace penvox
