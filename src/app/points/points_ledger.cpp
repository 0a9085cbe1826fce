#include "app/points/points_ledger.h"

#include "app/forms/colours.h"
#include "app/forms/texts.h"
#include "app/shell/settings_panel.h"
#include "core/cipher/text_cipher.h"
#include "core/points/points_rules.h"
#include "core/text/numbers.h"
#include "platform/qt_text.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <cstdint>

namespace penvox {

PointsLedger::PointsLedger(FeatureContext context) : context_(context) {
    connect(context_.form.panel->refreshTasks, &QPushButton::clicked, this, &PointsLedger::refreshTasks);
}

void PointsLedger::load() {
    AppState& s = context_.state;
    const std::string total = cipher::decrypt(s.pointsFile.bytes(keys::kPointsTotal), toGbk(s.fixedKeyText));
    // The total is a signed 32-bit value: a stored text beyond its range wraps
    // as the total itself does when points are added.
    s.pointsTotal = static_cast<std::int32_t>(static_cast<std::uint32_t>(numbers::toInteger(total)));
    showTotal();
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
            task.daily && points::isFiveFoldDay(context_.platform.now().weekday) ? task.fiveFoldPoints : task.points;
        // The total is a 32-bit value and wraps as one.
        s.pointsTotal =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(s.pointsTotal) + static_cast<std::uint32_t>(earned));
        store();
        settings.write(task.reward, marker);
        showTotal();
    }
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
