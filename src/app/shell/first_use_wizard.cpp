#include "app/shell/first_use_wizard.h"
#include "app/forms/placed.h"

#include "app/forms/colour_picker.h"
#include "app/forms/colours.h"
#include "app/forms/frame_label.h"
#include "app/forms/licence_window.h"
#include "app/forms/on_screen.h"
#include "app/forms/texts.h"
#include "app/forms/window_flags.h"
#include "app/shell/help_links.h"
#include "core/settings/run_paths.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace penvox {

namespace {

// The installation sequence: what the two labels say, and how long each
// step waits while the window fades.
struct Step {
    const char16_t* loading;  // nullptr: unchanged
    const char16_t* note;
    int waitMs;
};
const Step kSteps[] = {
    {u"您好", u"正在准备为您安装", 1800},
    {u"", u"正在准备为您安装", 600},
    {u"感谢您使用Penvox", u"正在准备为您安装", 900},
    {u"", u"正在准备为您安装", 600},
    {u"正在初始化运行环境", u"请不要强行关闭程序", 2400},
    {u"", u"请不要强行关闭程序", 600},
    {u"我们有很多令人激动的新功能", u"正在修改配置信息", 2000},
    {u"", u"正在修改配置信息", 600},
    {u"这不需要很长时间", u"正在进行个性化设置", 2400},
    {nullptr, u"即将完成安装", 2400},
    {u"", nullptr, 600},
    {u"欢迎使用", u"", 600},
};

QLabel* wizardLabel(QWidget* parent, const char16_t* name, const QString& text, int x, int y, int w = -1, int h = -1) {
    return placed<QLabel>(parent, QString::fromUtf16(name), w > 0 ? QRect(x, y, w, h) : at(x, y), text);
}

QPushButton* wizardButton(QWidget* parent, const char16_t* name, const QString& text, int x, int y) {
    auto* button = placed<QPushButton>(parent, QString::fromUtf16(name), at(x, y), text);
    button->resize(std::max(90, button->sizeHint().width()), 28);
    return button;
}

}  // namespace

WizardWindow::WizardWindow(FormContext context, Dialogs& dialogs, Desktop& desktop, Clock& clock)
    : QDialog(context.form.window, Qt::Dialog | Qt::FramelessWindowHint),
      context_(context),
      dialogs_(dialogs),
      desktop_(desktop),
      clock_(clock) {
    setObjectName(QStringLiteral("第一次使用"));
    setWindowTitle(QStringLiteral("第一次使用"));
    setFixedSize(757, 531);
    paintBackground(this, QColor(0xF4, 0xF4, 0xF4));

    group_ = placed<QGroupBox>(this, QStringLiteral("分组框1"), QRect(-11, -24, 816, 568));
    QLabel* heading = wizardLabel(group_, u"透明标签1", QStringLiteral("第一次使用"), 48, 56, 336, 64);
    QFont big = heading->font();
    big.setPixelSize(30);
    heading->setFont(big);
    wizardLabel(group_, u"透明标签3",
                QStringLiteral("欢迎您使用超高效率的写作工具，Penvox。您将体验到舒适便捷的写作感受"), 48, 112);
    wizardLabel(group_, u"透明标签2", QStringLiteral("如果需要再次查看许可协议，点击右侧查看协议按钮"), 48, 184);
    QPushButton* viewLicence = wizardButton(group_, u"保存设置", QStringLiteral("查看协议"), 624, 189);
    wizardLabel(group_, u"透明标签4", QStringLiteral("如果您愿意的话，查看Penvox使用教程以便于您更好的使用Penvox"), 48,
                224);
    QPushButton* visit = wizardButton(group_, u"保存设置2", QStringLiteral("立即访问"), 624, 232);
    wizardLabel(group_, u"透明标签6", QStringLiteral("挑选一个你喜欢的背景颜色吧！"), 48, 264);
    colourPicker_ = new ColourPicker(QStringLiteral("颜色"), group_);
    colourPicker_->move(588, 272);
    colourPicker_->setColour(context_.state.settings.integer(keys::kBackgroundColour));
    wizardLabel(group_, u"透明标签7", QStringLiteral("选择一个文字颜色吧！"), 48, 300);
    textColour_ = new QComboBox(group_);
    textColour_->setObjectName(QStringLiteral("文本颜色"));
    for (const char16_t* name : {u"空灵白", u"深邃黑", u"凌动蓝", u"清新绿", u"活力橙", u"激情紫", u"热血红"})
        textColour_->addItem(QString::fromUtf16(name));
    textColour_->setGeometry(587, 309, 150, 24);
    setStoredIndex(textColour_, context_.state.settings.integer(keys::kTextColour));
    auto* close = new FrameLabel(QStringLiteral("关闭按钮"), QStringLiteral("×"), group_);
    close->setGeometry(744, 32, 24, 24);
    QFont closeFont = close->font();
    closeFont.setPixelSize(20);
    close->setFont(closeFont);
    QPushButton* start = wizardButton(group_, u"保存设置1", QStringLiteral("开始使用"), 354, 472);

    loading_ = wizardLabel(this, u"加载", QStringLiteral("第一次使用"), 117, 233, 522, 64);
    loadingNote_ = wizardLabel(this, u"加载1", QStringLiteral("请不要强行关闭程序"), 117, 456, 522, 64);
    for (QLabel* label : {loading_, loadingNote_}) {
        label->setAlignment(Qt::AlignCenter);
        QFont font = label->font();
        font.setPixelSize(label == loading_ ? 28 : 16);
        label->setFont(font);
        label->hide();
    }
    fadeTimer_ = new QTimer(this);
    fadeTimer_->setObjectName(QStringLiteral("时钟1"));
    connect(fadeTimer_, &QTimer::timeout, this, &WizardWindow::fadeStep);

    connect(viewLicence, &QPushButton::clicked, this, [this] {
        setStaysOnTop(false);
        LicenceWindow::askToAccept(this);
        setStaysOnTop(true);
    });
    connect(visit, &QPushButton::clicked, this, [this] { HelpLinks::openManual(desktop_, {}); });
    connect(colourPicker_, &QPushButton::clicked, this, [this] {
        setStaysOnTop(false);
        if (const std::optional<QColor> chosen = dialogs_.chooseColour(this, colourFromValue(colourPicker_->colour())))
            colourPicker_->setColour(valueOfColour(*chosen));
        setStaysOnTop(true);
    });
    connect(close, &FrameLabel::leftPressed, this, [this] {
        setStaysOnTop(false);
        dialogs_.messageBox(this, texts::kProgramTitle, QStringLiteral("虽然您没有使用，但是也很感谢您支持我"));
        reject();
    });
    connect(start, &QPushButton::clicked, this, &WizardWindow::installationSequence);
    setStaysOnTop(true);
}

void WizardWindow::setStaysOnTop(bool onTop) { setAlwaysOnTop(this, onTop); }

void WizardWindow::fadeStep() {
    --fadeLevel_;
    setWindowAlpha(this, fadeLevel_);
    if (fadeLevel_ < 200) fadeTimer_->stop();
}

void WizardWindow::installationSequence() {
    const SettingsFile& settings = context_.state.settings;
    bringOlderSettings();
    setStaysOnTop(true);
    group_->hide();
    loading_->show();
    loadingNote_->show();
    paintBackground(this, colourFromValue(colourPicker_->colour()));
    const QColor labels = textColour_->currentIndex() == 0 ? Qt::white : Qt::black;
    for (QLabel* label : {loading_, loadingNote_}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, labels);
        label->setPalette(palette);
    }
    fadeTimer_->start(100);
    for (std::size_t i = 0; i < std::size(kSteps); ++i) {
        const Step& step = kSteps[i];
        if (step.loading) loading_->setText(QString::fromUtf16(step.loading));
        if (step.note) loadingNote_->setText(QString::fromUtf16(step.note));
        switch (i + 1) {
        case 5:
            settings.write(keys::kHeight, QStringLiteral("838"));
            settings.write(keys::kWidth, QStringLiteral("1119"));
            break;
        case 7: settings.write(keys::kStatusBar, texts::kHidden); break;
        case 9:
            settings.writeInteger(keys::kBackgroundColour, colourPicker_->colour());
            settings.writeInteger(keys::kTextColour, textColour_->currentIndex());
            break;
        case 12:
            settings.write(keys::kFirstUseDone, texts::kTrue);
            recordInstallation();
            break;
        default: break;
        }
        clock_.waitMs(step.waitMs);
    }
    fadeTimer_->stop();
    accept();
}

// An older installation's settings come along, never over settings already
// here. This happens before the sequence writes its first keys: afterwards
// this folder always has a settings file and nothing could come along.
void WizardWindow::bringOlderSettings() {
    const QString runDir = context_.state.places.runDir;
    const QString recorded = desktop_.registryValue();
    const QString old = QString::fromStdString(paths::settingsFile(recorded.toStdString()));
    const QString here = QString::fromStdString(paths::settingsFile(runDir.toStdString()));
    if (recorded.isEmpty() || recorded == runDir || !QFileInfo::exists(old) || QFileInfo::exists(here)) return;
    if (QFile::rename(old, here)) context_.state.settings.makeWritable();  // its last run left it read-only
}

// This installation is the one recorded.
void WizardWindow::recordInstallation() { desktop_.setRegistryValue(context_.state.places.runDir); }

FirstUseWizard::FirstUseWizard(FormContext context, Dialogs& dialogs, Desktop& desktop, Clock& clock)
    : context_(context), dialogs_(dialogs), desktop_(desktop), clock_(clock) {}

bool FirstUseWizard::run() {
    emit started();
    WizardWindow wizard(context_, dialogs_, desktop_, clock_);
    // No main window is up yet: the wizard stands in the middle of the screen.
    centreOnScreen(&wizard);
    // The licence comes first; refusing it leaves the first use, like "×".
    if (!LicenceWindow::askToAccept(&wizard)) {
        dialogs_.messageBox(context_.form.window, texts::kProgramTitle,
                            QStringLiteral("虽然您没有使用，但是也很感谢您支持我"));
        return false;
    }
    return wizard.exec() == QDialog::Accepted;
}

}  // namespace penvox
