#include "app/points/points_ledger.h"

#include "app/base/main_form.h"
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
#include <array>
#include <cstdint>

namespace penvox {

PointsLedger::PointsLedger(FormContext context, const PointsPageView& page, Clock& clock)
    : context_(context), page_(page), clock_(clock) {
    connect(page_.refreshTasks, &QPushButton::clicked, this, &PointsLedger::refreshTasks);
}

long long PointsLedger::storedTotal() const {
    const AppState& s = context_.state;
    const std::string total = cipher::decrypt(s.settings.bytes(keys::kPointsTotal), toGbk(s.fixedKeyText));
    // The total is a signed 32-bit value: a stored text beyond its range wraps
    // as the total itself does when points are added.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(numbers::toInteger(total)));
}

void PointsLedger::load() {
    adoptEarlierTotal();
    context_.state.pointsTotal = storedTotal();
    showTotal();
}

void PointsLedger::adoptEarlierTotal() {
    // Earlier versions kept the total in the setting.ini of the folder the
    // program was started from. A run folder without a total of its own
    // takes that one (copied: the earlier file is left as it is).
    const AppState& s = context_.state;
    if (!s.settings.bytes(keys::kPointsTotal).empty()) return;
    const QString earlier = s.places.earlierPointsFile();
    if (s.places.workDir.isEmpty() || earlier == s.places.settingsFile() || !QFileInfo::exists(earlier)) return;
    const std::string total = SettingsFile(earlier).bytes(keys::kPointsTotal);
    if (!total.empty()) s.settings.writeBytes(keys::kPointsTotal, total);
}

bool PointsLedger::payReward(const SettingKey& reward, const QString& marker, int earned) {
    AppState& s = context_.state;
    // Another copy paying at the same moment waits here, and then finds its
    // reward paid, or the total with this copy's points in it.
    const ExclusiveLock hold(localPath(s.places.runDir + QStringLiteral("/.penvox-points.lock")));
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
    s.settings.writeBytes(keys::kPointsTotal, cipher::encrypt(std::to_string(s.pointsTotal), toGbk(s.fixedKeyText)));
}

void PointsLedger::showTotal() {
    QLabel* label = page_.pointsLabel;
    label->setText(texts::kPointsPrefix + QString::number(context_.state.pointsTotal));
    label->adjustSize();
}

QString PointsLedger::markerOf(const points::Task& task) const {
    return task.daily ? context_.state.todayStamp() : texts::kTrue;
}

void PointsLedger::record(points::Activity activity) {
    const points::Task& task = points::taskOf(activity);
    context_.state.settings.write(task.activity, markerOf(task));
}

void PointsLedger::refreshTasks() {
    AppState& s = context_.state;
    const SettingsFile& settings = s.settings;
    // Each task's marker is taken, and its key read, at its own turn.
    std::array<QString, 15> markers;
    std::array<bool, 15> done{};
    for (const points::Task& task : points::tasks()) {
        const auto row = static_cast<std::size_t>(task.number - 1);
        markers[row] = markerOf(task);
        done[row] = settings.text(task.activity) == markers[row];
    }
    QTreeWidget* list = page_.taskList;
    list->clear();
    for (const int number : points::listOrder(done)) {
        const points::Task& task = points::tasks()[static_cast<std::size_t>(number - 1)];
        const bool rowDone = done[static_cast<std::size_t>(number - 1)];
        const QString text = QString::fromStdString(rowDone ? points::doneText(task) : std::string(task.notDoneText));
        list->addTopLevelItem(new QTreeWidgetItem(QStringList{text}));
    }
    for (const points::Task& task : points::tasks()) {
        const auto row = static_cast<std::size_t>(task.number - 1);
        if (!done[row] || settings.text(task.reward) == markers[row]) continue;
        const int earned =
            task.daily && points::isFiveFoldDay(clock_.now().weekday) ? task.fiveFoldPoints : task.points;
        payReward(task.reward, markers[row], earned);
    }
    // What the other copies paid shows too.
    s.pointsTotal = storedTotal();
    showTotal();
    showTitle();
}

void PointsLedger::showTitle() {
    // A negative total leaves the label as it is.
    const points::Title* title = points::titleFor(context_.state.pointsTotal);
    if (!title) return;
    QLabel* label = page_.titleLabel;
    label->setText(QString::fromUtf8(title->text));
    label->adjustSize();
    if (title->colour) {
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, colourFromValue(*title->colour));
        label->setPalette(colours);
    }
}

}  // namespace penvox
