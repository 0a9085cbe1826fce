#pragma once
// The settings panel: the group box `关于` ("设置") inside the main window,
// hidden while not in use, with its five pages. It shows and edits the
// settings object (Preferences, through bind) and holds no setting itself.
// The rest of the program sees it as a PanelView; its controls are its own.
#include "app/base/panel_view.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTreeWidget;

namespace penvox {

class ColourPicker;

class SettingsPanel : public PanelView {
    Q_OBJECT
public:
    explicit SettingsPanel(QWidget* parent);

    QTabWidget* tabs;           // 高级选择夹1
    QPushButton* okButton;      // 保存设置
    QPushButton* cancelButton;  // 透明标签1

    // Page 0 "功能设置".
    QComboBox* headerImageCombo;  // 顶图类型
    QComboBox* themeCombo;        // 按钮类型
    ColourPicker* colourPicker;   // 颜色
    QComboBox* textColourCombo;   // 文本颜色
    QComboBox* keySoundCombo;     // 键盘音
    QCheckBox* hideStatusBar;     // 状态栏选择
    QCheckBox* transparency;      // 透明化选择
    QCheckBox* alwaysOnTop;       // 总在最前选择
    QCheckBox* autoSave;          // 自动保存
    QCheckBox* largeFont;         // 大字体
    QCheckBox* showStatistics;    // 显示统计
    QComboBox* newTextEncoding;   // 新建文档编码
    QSpinBox* dailyGoal;          // 每日目标

    // Page 1 "积分任务".
    QLabel* pointsLabel;        // 积分显示
    QLabel* titleLabel;         // 称号显示
    QTreeWidget* taskList;      // 超级列表框1
    QPushButton* refreshTasks;  // 刷新任务按钮
    PointsPageView pointsPageView() const override { return {pointsLabel, titleLabel, taskList, refreshTasks}; }

    // Page 2 "技术支持".
    QLabel* versionLabel;          // 版本标签
    QLabel* latestVersionLabel;    // 最新版本显示
    QPlainTextEdit* announcement;  // 公告
    QCheckBox* relayDisabled;      // P服务
    QCheckBox* pointsSystem;       // 积分系统
    QCheckBox* checkUpdates;       // 是否检查更新
    QComboBox* tipKindCombo;       // 提示类型

    // Page 3 "版式".
    QComboBox* pageFont;           // 版式字体
    QComboBox* lineHeight;         // 行高
    QComboBox* paragraphSpacing;   // 段间距
    QComboBox* columnWidth;        // 版心宽度
    QComboBox* typesetBlankLines;  // 排版空行

    // Page 4 "翻译服务".
    QComboBox* translationService;  // 翻译服务选择
    QLineEdit* translationServer;   // 翻译服务器地址
    QLineEdit* translationApiKey;   // 翻译服务密钥

    void showPage(Page page) override;
    void setPageVisible(Page page, bool visible) override;
    void bind(Preferences& preferences) override;
    void showVersion(const QString& version) override;
    void showLatestVersion(const QString& versionLine, const QString& announcement) override;
    void setLookChoicesEnabled(bool enabled) override;
    void paintBackground(const QColor& colour, const QColor& hover) override;
    void paintText(const QColor& colour) override;

protected:
    // The panel always shows above the editor.
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGroupBox* taskGroup_;  // 分组框1
};

}  // namespace penvox
