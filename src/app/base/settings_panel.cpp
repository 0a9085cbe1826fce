#include "app/base/settings_panel.h"

#include "app/base/preferences.h"
#include "app/forms/on_screen.h"
#include "app/forms/placed.h"

#include "app/forms/button_colours.h"
#include "app/forms/colour_picker.h"
#include "app/forms/tab_pages.h"
#include "app/forms/texts.h"
#include "app/forms/wrapping_check_box.h"
#include "core/writing/page_layout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <algorithm>
#include <span>

namespace penvox {

namespace {

QLabel* label(QWidget* page, const QString& name, const QString& text, int x, int y) {
    return placed<QLabel>(page, name, at(x, y), text);
}

// A label before a list: the label takes the list's row, its text in the
// middle of the row's height, so the two read as one line.
void besideList(QLabel* label, const QWidget* list) {
    label->setGeometry(label->x(), list->y(), label->width(), list->height());
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

QComboBox* combo(QWidget* page, const QString& name, const QStringList& items, int x, int y) {
    auto* result = placed<QComboBox>(page, name, QRect(x, y, 150, 22));
    result->addItems(items);
    result->setCurrentIndex(0);
    return result;
}

QCheckBox* checkBox(QWidget* page, const QString& name, const QString& text, int x, int y, bool checked) {
    auto* result = placed<QCheckBox>(page, name, at(x, y), text);
    result->setChecked(checked);
    return result;
}

// The width of 取消 beside 确定.
constexpr int kCancelWidth = 64;

QPushButton* button(QWidget* page, const QString& name, const QString& text, int x, int y, int w = -1, int h = 24) {
    auto* result = placed<QPushButton>(page, name, at(x, y), text);
    if (w < 0) w = std::max(60, result->sizeHint().width());
    result->resize(w, h);
    return result;
}

}  // namespace

SettingsPanel::SettingsPanel(QWidget* parent) : PanelView(QStringLiteral("设置"), parent) {
    setObjectName(QStringLiteral("关于"));
    setGeometry(224, 192, 592, 368);
    // The panel keeps a light look of its own whatever colour the window behind
    // it has (its colours are set role by role, so they are not inherited).
    QPalette light = palette();
    light.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    light.setColor(QPalette::WindowText, Qt::black);
    light.setColor(QPalette::ButtonText, Qt::black);
    light.setColor(QPalette::Text, Qt::black);
    light.setColor(QPalette::Base, Qt::white);
    setPalette(light);
    setAutoFillBackground(true);

    tabs = placed<QTabWidget>(this, QStringLiteral("高级选择夹1"), QRect(0, -1, 592, 336));
    auto* features = new QWidget;
    auto* points = new QWidget;
    auto* support = new QWidget;
    auto* layoutPage = new QWidget;
    features->setObjectName(QStringLiteral("功能设置"));
    points->setObjectName(QStringLiteral("积分任务"));
    support->setObjectName(QStringLiteral("技术支持"));
    tabs->addTab(features, QStringLiteral("功能设置"));
    tabs->addTab(points, QStringLiteral("积分任务"));
    tabs->addTab(support, QStringLiteral("技术支持"));
    layoutPage->setObjectName(QStringLiteral("版式"));
    tabs->addTab(layoutPage, QStringLiteral("版式"));
    auto* translationPage = new QWidget;
    translationPage->setObjectName(QStringLiteral("翻译服务"));
    tabs->addTab(translationPage, QStringLiteral("翻译服务"));

    // 取消 is a button like 确定. It ends where the design's label 取消 ends
    // (559 + 24), and 确定 stands just left of it.
    cancelButton =
        button(this, QStringLiteral("透明标签1"), QStringLiteral("取消"), 583 - kCancelWidth, 340, kCancelWidth, 24);
    okButton =
        button(this, QStringLiteral("保存设置"), QStringLiteral("确定"), cancelButton->x() - 8 - 97, 340, 97, 24);

    // Page 0: feature settings.
    label(features, QStringLiteral("网站类标签6"), QStringLiteral("主题设置："), 24, 48);
    QLabel* headerImageLabel =
        label(features, QStringLiteral("软件主题颜色标签1"), QStringLiteral("顶部图片："), 25, 80);
    headerImageCombo = combo(features, QStringLiteral("顶图类型"),
                             {QStringLiteral("关闭顶图"), QStringLiteral("天隙流光"), QStringLiteral("炫蓝风暴"),
                              QStringLiteral("三小黄人"), QStringLiteral("新皎洁月亮"), QStringLiteral("新梦幻森林"),
                              QStringLiteral("win10经典蓝白"), QStringLiteral("自定义顶图")},
                             122, 81);
    besideList(headerImageLabel, headerImageCombo);
    QLabel* themeLabel = label(features, QStringLiteral("小提示内容标签1"), QStringLiteral("软件主题："), 24, 108);
    themeCombo = combo(features, QStringLiteral("按钮类型"),
                       {QStringLiteral("经典暗色"), QStringLiteral("繁盛夏日"), QStringLiteral("中国红"),
                        QStringLiteral("秋景所感"), QStringLiteral("凌动冬日"), QStringLiteral("春暖花开")},
                       122, 110);
    besideList(themeLabel, themeCombo);
    label(features, QStringLiteral("网站类标签1"), QStringLiteral("个性化设置："), 24, 141);
    QLabel* colourLabel = label(features, QStringLiteral("软件主题颜色标签"), QStringLiteral("背景颜色："), 25, 173);
    colourPicker = new ColourPicker(QStringLiteral("颜色"), features);
    colourPicker->move(122, 175);
    besideList(colourLabel, colourPicker);
    QLabel* textColourLabel = label(features, QStringLiteral("文本颜色标签"), QStringLiteral("文本颜色："), 25, 202);
    textColourCombo =
        combo(features, QStringLiteral("文本颜色"),
              {QStringLiteral("空灵白"), QStringLiteral("深邃黑"), QStringLiteral("凌动蓝"), QStringLiteral("清新绿"),
               QStringLiteral("活力橙"), QStringLiteral("激情紫"), QStringLiteral("热血红")},
              122, 203);
    besideList(textColourLabel, textColourCombo);
    QLabel* keySoundLabel = label(features, QStringLiteral("键盘音标签"), QStringLiteral("按键音："), 25, 231);
    keySoundCombo = combo(
        features, QStringLiteral("键盘音"),
        {QStringLiteral("无"), QStringLiteral("经典键盘音"), QStringLiteral("吃苹果"), QStringLiteral("空洞水滴")}, 122,
        232);
    besideList(keySoundLabel, keySoundCombo);
    hideStatusBar = checkBox(features, QStringLiteral("状态栏选择"), QStringLiteral("隐藏状态栏"), 25, 298, true);
    transparency = checkBox(features, QStringLiteral("透明化选择"), QStringLiteral("软件透明"), 117, 298, false);
    alwaysOnTop =
        checkBox(features, QStringLiteral("总在最前选择"), QStringLiteral("总在最前（F10）"), 196, 298, false);
    label(features, QStringLiteral("网站类标签8"), QStringLiteral("软件设置："), 337, 49);
    // Its two lines wrap within the page (the second is longer than the page
    // is wide); the two boxes below keep their distance from its last line.
    auto* recovery = new WrappingCheckBox(
        QStringLiteral("开启丢稿找回（在扩展中心找回）\r\n支持断电、死机蓝屏等方式或者误删文件的文件恢复"), features);
    recovery->setObjectName(QStringLiteral("自动保存"));
    recovery->setChecked(true);
    recovery->move(338, 82);
    recovery->fitToWidth(592 - 338 - 12);
    autoSave = recovery;
    const int below = std::max(125, recovery->y() + recovery->height() + 6);
    largeFont =
        checkBox(features, QStringLiteral("大字体"), QStringLiteral("大字号模式（快捷键：F2）"), 338, below, false);
    showStatistics =
        checkBox(features, QStringLiteral("显示统计"), QStringLiteral("显示字数统计"), 338, below + 27, false);
    QLabel* encodingLabel =
        label(features, QStringLiteral("新建文档编码标签"), QStringLiteral("新建文档编码："), 338, below + 62);
    newTextEncoding = combo(features, QStringLiteral("新建文档编码"), {QStringLiteral("GBK"), QStringLiteral("UTF-8")},
                            encodingLabel->x() + encodingLabel->width() + 6, below + 62);
    newTextEncoding->resize(100, 22);
    besideList(encodingLabel, newTextEncoding);
    QLabel* goalLabel = label(features, QStringLiteral("每日目标标签"), QStringLiteral("每日目标："), 338, below + 92);
    dailyGoal =
        placed<QSpinBox>(features, QStringLiteral("每日目标"), QRect(newTextEncoding->x(), below + 92, 100, 22));
    dailyGoal->setRange(Preferences::kLeastDailyGoal, Preferences::kMostDailyGoal);
    dailyGoal->setSingleStep(500);
    dailyGoal->setSuffix(QStringLiteral(" 字"));
    dailyGoal->setValue(Preferences::kDefaultDailyGoal);
    besideList(goalLabel, dailyGoal);

    // Page 1: points tasks.
    pointsLabel = label(points, QStringLiteral("积分显示"), QStringLiteral("当前积分： "), 8, 23);
    titleLabel = label(points, QStringLiteral("称号显示"), QStringLiteral("称号：至尊等级 写作帝王 Lv.MAX"), 288, 26);
    // The button ends where the task list's box begins.
    button(points, QStringLiteral("称号说明按钮"), QStringLiteral("说明"), 536, 27, 48, 23);
    taskGroup_ =
        placed<QGroupBox>(points, QStringLiteral("分组框1"), QRect(1, 50, 592, 256), QStringLiteral("任务列表"));
    points->installEventFilter(this);
    taskList = placed<QTreeWidget>(taskGroup_, QStringLiteral("超级列表框1"), QRect(6, 18, 576, 232));
    taskList->setRootIsDecorated(false);
    // One column: a row's text already says whether its task is done.
    taskList->setHeaderLabels({QStringLiteral("任务")});
    refreshTasks = button(points, QStringLiteral("刷新任务按钮"), QStringLiteral("刷新任务"), 6, 308);
    label(points, QStringLiteral("加密器标签1"), QStringLiteral("星期日五倍积分（新手任务除外）"), 120, 308);

    // Page 2: support.
    versionLabel = label(support, QStringLiteral("版本标签"), QString(), 33, 32);
    label(support, QStringLiteral("当前版本显示"), QStringLiteral("当前版本号：") + texts::kVersion, 32, 53);
    latestVersionLabel = label(support, QStringLiteral("最新版本显示"), QStringLiteral("获取最新版本失败"), 216, 53);
    button(support, QStringLiteral("博客渠道更新按钮"), QStringLiteral("访问官网更新"), 479, 52);
    label(support, QStringLiteral("更好使用标签"), QStringLiteral("公告"), 33, 83);
    announcement = new QPlainTextEdit(support);
    announcement->setObjectName(QStringLiteral("公告"));
    // It ends just above the headings below it.
    announcement->setGeometry(32, 105, 280, 135);
    announcement->setReadOnly(true);
    label(support, QStringLiteral("网站类标签5"), QStringLiteral("扩展设置"), 327, 88);
    relayDisabled = checkBox(support, QStringLiteral("P服务"), QStringLiteral("禁用 P穿越 服务"), 328, 113, false);
    pointsSystem = checkBox(support, QStringLiteral("积分系统"), QStringLiteral("开启积分系统"), 328, 137, true);
    checkUpdates = checkBox(support, QStringLiteral("是否检查更新"), QStringLiteral("打开前检查更新"), 328, 163, true);
    QLabel* tipKindLabel =
        label(support, QStringLiteral("小提示内容标签"), QStringLiteral("状态栏小提示内容："), 328, 188);
    tipKindCombo = combo(support, QStringLiteral("提示类型"),
                         {QStringLiteral("你我共同打造"), QStringLiteral("自定义文本")}, 442, 191);
    tipKindCombo->resize(130, 22);
    besideList(tipKindLabel, tipKindCombo);
    label(support, QStringLiteral("开源标签"), QStringLiteral("更多"), 33, 240);
    label(support, QStringLiteral("技术支持标签"), QStringLiteral("技术支持/问题反馈"), 240, 240);
    button(support, QStringLiteral("使用帮助按钮"), QStringLiteral("使用帮助"), 34, 264, 90);
    button(support, QStringLiteral("开源按钮"), QStringLiteral("Penvox开源计划"), 130, 264, 104);
    button(support, QStringLiteral("联系作者按钮"), QStringLiteral("联系作者"), 240, 264, 90);
    button(support, QStringLiteral("官方博客按钮"), QStringLiteral("官方博客"), 336, 264, 90);
    button(support, QStringLiteral("邮箱订阅按钮"), QStringLiteral("邮箱订阅更新"), 432, 264, 110);
    button(support, QStringLiteral("许可协议按钮"), QStringLiteral("许可协议"), 34, 293, 90);
    button(support, QStringLiteral("使用帮助按钮1"), QStringLiteral("参与用户调查，赢500积分"), 130, 293, 190);
    button(support, QStringLiteral("卸载按钮"), QStringLiteral("移动安装目录/卸载 Penvox"), 424, 295, 153, 24);

    // Page 3: the page the text is set on.
    label(layoutPage, QStringLiteral("版式标题"), QStringLiteral("版式设置："), 24, 48);
    QStringList families{QStringLiteral("默认字体")};
    families << QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    families.removeDuplicates();
    const struct {
        QComboBox** combo;
        const char16_t* name;
        const char16_t* label;
        QStringList items;
    } rows[] = {
        {&pageFont, u"版式字体", u"字体：", families},
        {&lineHeight,
         u"行高",
         u"行高：",
         {QStringLiteral("1.2 倍"), QStringLiteral("1.5 倍"), QStringLiteral("1.8 倍"), QStringLiteral("2 倍"),
          QStringLiteral("2.5 倍")}},
        {&paragraphSpacing,
         u"段间距",
         u"段间距：",
         {QStringLiteral("无"), QStringLiteral("半行"), QStringLiteral("一行")}},
        {&columnWidth,
         u"版心宽度",
         u"版心宽度：",
         {QStringLiteral("整个编辑框"), QStringLiteral("30 字"), QStringLiteral("40 字"), QStringLiteral("50 字"),
          QStringLiteral("60 字"), QStringLiteral("80 字")}},
        {&typesetBlankLines, u"排版空行", u"一键排版：", {QStringLiteral("段间空一行"), QStringLiteral("段间不空行")}},
    };
    int y = 81;
    for (const auto& row : rows) {
        const QString name = QString::fromUtf16(row.name);
        QLabel* rowLabel = label(layoutPage, name + QStringLiteral("标签"), QString::fromUtf16(row.label), 25, y);
        *row.combo = combo(layoutPage, name, row.items, 122, y + 1);
        besideList(rowLabel, *row.combo);
        y += 29;
    }
    pageFont->resize(240, 22);
    lineHeight->setCurrentIndex(1);  // 1.5 倍
    auto* layoutNote =
        new QLabel(QStringLiteral("版式随选随变，按“确定”保存。版心宽度小于编辑框时，文字居中排在版心里；"
                                  "大字号模式（F2）照常在两种字号之间切换。"),
                   layoutPage);
    layoutNote->setObjectName(QStringLiteral("版式说明"));
    layoutNote->setWordWrap(true);
    layoutNote->setGeometry(25, y + 12, 540, 40);

    // Page 4: where 划词翻译 sends a selection.
    label(translationPage, QStringLiteral("翻译服务标题"), QStringLiteral("划词翻译使用的翻译服务："), 24, 48);
    QLabel* serviceLabel = label(translationPage, QStringLiteral("翻译服务标签"), QStringLiteral("翻译服务："), 25, 81);
    translationService = combo(translationPage, QStringLiteral("翻译服务选择"),
                               {QStringLiteral("微软翻译（默认）"), QStringLiteral("LibreTranslate 服务器")}, 122, 82);
    translationService->resize(200, 22);
    besideList(serviceLabel, translationService);
    QLabel* serverLabel =
        label(translationPage, QStringLiteral("翻译服务器地址标签"), QStringLiteral("服务器地址："), 25, 110);
    translationServer = placed<QLineEdit>(translationPage, QStringLiteral("翻译服务器地址"), QRect(122, 111, 420, 22));
    translationServer->setPlaceholderText(QStringLiteral("例如 http://127.0.0.1:5000"));
    besideList(serverLabel, translationServer);
    QLabel* keyLabel =
        label(translationPage, QStringLiteral("翻译服务密钥标签"), QStringLiteral("API 密钥："), 25, 139);
    translationApiKey = placed<QLineEdit>(translationPage, QStringLiteral("翻译服务密钥"), QRect(122, 140, 420, 22));
    translationApiKey->setEchoMode(QLineEdit::Password);
    translationApiKey->setPlaceholderText(QStringLiteral("服务器不要求时不用填写"));
    besideList(keyLabel, translationApiKey);
    auto* translationNote = new QLabel(
        QStringLiteral("选择“LibreTranslate 服务器”后，划词翻译把选中的文字发到这个服务器（可以是自己架设的）翻译。"
                       "密钥以明文保存在 setting.ini 里。改动从下一次翻译起生效，按“确定”保存。"),
        translationPage);
    translationNote->setObjectName(QStringLiteral("翻译服务说明"));
    translationNote->setWordWrap(true);
    translationNote->setGeometry(25, 180, 540, 60);

    for (QWidget* page : {features, points, support, layoutPage, translationPage}) placeBelowTabRow(page);

    // What the rest of the program hears of the panel's controls.
    connect(okButton, &QPushButton::clicked, this, &PanelView::okClicked);
    connect(cancelButton, &QPushButton::clicked, this, &QWidget::hide);
    connect(colourPicker, &QPushButton::clicked, this, &PanelView::backgroundColourAsked);
    connect(themeCombo, &QComboBox::activated, this, &PanelView::themeChosen);
    connect(headerImageCombo, &QComboBox::activated, this, &PanelView::headerImageChosen);
    connect(textColourCombo, &QComboBox::activated, this, &PanelView::textColourChosen);
    connect(alwaysOnTop, &QCheckBox::clicked, this, &PanelView::alwaysOnTopClicked);
    connect(autoSave, &QCheckBox::clicked, this, &PanelView::autoSaveClicked);
    connect(transparency, &QCheckBox::clicked, this, &PanelView::transparencyClicked);

    hide();
}

PanelView* PanelView::build(QWidget* window) { return new SettingsPanel(window); }

void SettingsPanel::showPage(Page page) { tabs->setCurrentIndex(page); }

void SettingsPanel::setPageVisible(Page page, bool visible) { tabs->setTabVisible(page, visible); }

void SettingsPanel::showVersion(const QString& version) {
    versionLabel->setText(version);
    versionLabel->adjustSize();
}

void SettingsPanel::showLatestVersion(const QString& versionLine, const QString& text) {
    latestVersionLabel->setText(versionLine);
    latestVersionLabel->adjustSize();
    announcement->setPlainText(text);
}

void SettingsPanel::setLookChoicesEnabled(bool enabled) {
    colourPicker->setEnabled(enabled);
    headerImageCombo->setEnabled(enabled);
}

namespace {

// The buttons that hover in a colour of their own.
const char16_t* const kHoveringButtons[] = {u"刷新任务按钮", u"称号说明按钮", u"官方博客按钮", u"博客渠道更新按钮",
                                            u"许可协议按钮", u"邮箱订阅按钮", u"使用帮助按钮", u"联系作者按钮",
                                            u"开源按钮",     u"卸载按钮"};

}  // namespace

void SettingsPanel::paintBackground(const QColor& colour, const QColor& hover) {
    setTabColours(tabs, colour, {});
    setButtonBackground(okButton, colour);
    setButtonBackground(cancelButton, colour);  // 取消 looks like 确定
    for (const char16_t* name : kHoveringButtons)
        if (auto* button = findChild<QPushButton*>(QString::fromUtf16(name)))
            setButtonBackground(button, colour, hover);
}

void SettingsPanel::paintText(const QColor& colour) {
    setTabColours(tabs, {}, colour);
    setButtonText(okButton, colour);
    setButtonText(cancelButton, colour);
    for (const char16_t* name : kHoveringButtons)
        if (auto* button = findChild<QPushButton*>(QString::fromUtf16(name))) setButtonText(button, colour);
}

void SettingsPanel::showEvent(QShowEvent* event) {
    QGroupBox::showEvent(event);
    raise();
}

bool SettingsPanel::eventFilter(QObject* watched, QEvent* event) {
    // The task list's box is designed as wide as the tab control, which is
    // wider than a page inside the control's frame: it takes the page's
    // width, its right edge showing, and the list inside it follows.
    if (event->type() == QEvent::Resize && watched == taskGroup_->parentWidget()) {
        const int width = std::min(592, taskGroup_->parentWidget()->width() - taskGroup_->x() - 1);
        if (width > 2 * taskList->x() && width != taskGroup_->width()) {
            taskGroup_->resize(width, taskGroup_->height());
            taskList->resize(width - 2 * taskList->x(), taskList->height());
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

namespace {

// A check box and a yes/no setting kept in step.
void follow(QCheckBox* box, Preferences& p, void (Preferences::*set)(bool), void (Preferences::*changed)(bool)) {
    (p.*set)(box->isChecked());
    QObject::connect(box, &QCheckBox::toggled, &p, [&p, set](bool on) { (p.*set)(on); });
    QObject::connect(&p, changed, box, [box](bool on) { box->setChecked(on); });
}

// A list box and a setting holding the index of its item. An index the list
// does not have shows the first item, and the setting follows.
void follow(QComboBox* combo, Preferences& p, void (Preferences::*set)(int), void (Preferences::*changed)(int)) {
    (p.*set)(combo->currentIndex());
    QObject::connect(combo, &QComboBox::currentIndexChanged, &p, [&p, set](int index) {
        if (index >= 0) (p.*set)(index);
    });
    QObject::connect(&p, changed, combo, [combo, &p, set](int index) {
        setStoredIndex(combo, index);
        if (combo->currentIndex() != index) (p.*set)(combo->currentIndex());
    });
}

// 一键排版's list: one empty line between paragraphs, or none.
constexpr int kTypesetChoices[] = {1, 0};

// A list box whose items stand for `values`, and a setting holding one of
// them. A value the list does not have shows the first item, and the setting follows.
void followValues(QComboBox* combo, std::span<const int> values, Preferences& p, void (Preferences::*set)(int),
                  void (Preferences::*changed)(int)) {
    const auto show = [combo, values, &p, set](int value) {
        const auto found = std::find(values.begin(), values.end(), value);
        const int index = found == values.end() ? 0 : static_cast<int>(found - values.begin());
        combo->setCurrentIndex(index);
        if (values[static_cast<std::size_t>(index)] != value) (p.*set)(values[static_cast<std::size_t>(index)]);
    };
    (p.*set)(values[static_cast<std::size_t>(std::max(0, combo->currentIndex()))]);
    QObject::connect(combo, &QComboBox::currentIndexChanged, &p, [&p, set, values](int index) {
        if (index >= 0 && static_cast<std::size_t>(index) < values.size())
            (p.*set)(values[static_cast<std::size_t>(index)]);
    });
    QObject::connect(&p, changed, combo, show);
}

// The font list and the family setting: its first item is the default
// family (an empty setting); a family not installed here shows the default.
void followFamily(QComboBox* combo, Preferences& p) {
    p.setPageFont(combo->currentIndex() > 0 ? combo->currentText() : QString());
    QObject::connect(combo, &QComboBox::currentIndexChanged, &p, [combo, &p](int index) {
        if (index >= 0) p.setPageFont(index > 0 ? combo->itemText(index) : QString());
    });
    QObject::connect(&p, &Preferences::pageFontChanged, combo, [combo, &p](const QString& family) {
        const int index = family.isEmpty() ? 0 : std::max(0, combo->findText(family));
        combo->setCurrentIndex(index);
        if (index == 0 && !family.isEmpty()) p.setPageFont(QString());
    });
}

// A line of text and a text setting kept in step; a change from outside
// leaves the line alone when it already shows it (the caret stays).
void followText(QLineEdit* line, Preferences& p, void (Preferences::*set)(const QString&),
                void (Preferences::*changed)(const QString&)) {
    (p.*set)(line->text());
    QObject::connect(line, &QLineEdit::textChanged, &p, [&p, set](const QString& text) { (p.*set)(text); });
    QObject::connect(&p, changed, line, [line](const QString& text) {
        if (line->text() != text) line->setText(text);
    });
}

}  // namespace

void SettingsPanel::bind(Preferences& p) {
    p.setBackgroundColour(colourPicker->colour());
    connect(colourPicker, &ColourPicker::changed, &p, &Preferences::setBackgroundColour);
    connect(&p, &Preferences::backgroundColourChanged, colourPicker, &ColourPicker::setColour);
    follow(headerImageCombo, p, &Preferences::setHeaderImage, &Preferences::headerImageChanged);
    follow(themeCombo, p, &Preferences::setTheme, &Preferences::themeChanged);
    follow(textColourCombo, p, &Preferences::setTextColour, &Preferences::textColourChanged);
    follow(keySoundCombo, p, &Preferences::setKeySound, &Preferences::keySoundChanged);
    follow(tipKindCombo, p, &Preferences::setTipKind, &Preferences::tipKindChanged);
    follow(hideStatusBar, p, &Preferences::setStatusBarHidden, &Preferences::statusBarHiddenChanged);
    follow(transparency, p, &Preferences::setTransparent, &Preferences::transparentChanged);
    follow(alwaysOnTop, p, &Preferences::setAlwaysOnTop, &Preferences::alwaysOnTopChanged);
    follow(autoSave, p, &Preferences::setAutoSave, &Preferences::autoSaveChanged);
    follow(largeFont, p, &Preferences::setLargeFont, &Preferences::largeFontChanged);
    follow(showStatistics, p, &Preferences::setShowStatistics, &Preferences::showStatisticsChanged);
    follow(relayDisabled, p, &Preferences::setRelayDisabled, &Preferences::relayDisabledChanged);
    follow(pointsSystem, p, &Preferences::setPointsSystem, &Preferences::pointsSystemChanged);
    follow(checkUpdates, p, &Preferences::setCheckUpdates, &Preferences::checkUpdatesChanged);
    follow(newTextEncoding, p, &Preferences::setNewTextEncoding, &Preferences::newTextEncodingChanged);
    followValues(lineHeight, page::kLineHeights, p, &Preferences::setLineHeight, &Preferences::lineHeightChanged);
    followValues(paragraphSpacing, page::kParagraphSpacings, p, &Preferences::setParagraphSpacing,
                 &Preferences::paragraphSpacingChanged);
    followValues(columnWidth, page::kColumnWidths, p, &Preferences::setColumnWidth, &Preferences::columnWidthChanged);
    followFamily(pageFont, p);
    p.setDailyGoal(dailyGoal->value());
    connect(dailyGoal, &QSpinBox::valueChanged, &p, &Preferences::setDailyGoal);
    connect(&p, &Preferences::dailyGoalChanged, dailyGoal, &QSpinBox::setValue);
    followValues(typesetBlankLines, kTypesetChoices, p, &Preferences::setTypesetBlankLines,
                 &Preferences::typesetBlankLinesChanged);
    follow(translationService, p, &Preferences::setTranslationService, &Preferences::translationServiceChanged);
    followText(translationServer, p, &Preferences::setTranslationServer, &Preferences::translationServerChanged);
    followText(translationApiKey, p, &Preferences::setTranslationApiKey, &Preferences::translationApiKeyChanged);
    // The server's address and key matter only to a LibreTranslate server.
    const auto serverMatters = [this](int service) {
        const bool libre = service == Preferences::LibreTranslateServer;
        translationServer->setEnabled(libre);
        translationApiKey->setEnabled(libre);
    };
    serverMatters(p.translationService());
    connect(&p, &Preferences::translationServiceChanged, this, serverMatters);
}

}  // namespace penvox
