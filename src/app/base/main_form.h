#pragma once
// The main window's design: every control by its design name, the three
// menus, the settings panel and the statistics window. Built once onto the
// main window; the features read and write these controls.
#include "app/base/start_menus.h"
#include "app/forms/writing_editor.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QWidget;

namespace penvox {

class CaptionLabel;
class FrameLabel;
class HeaderPicture;
class PaneStatusBar;
class PanelView;
class StatsWindow;

struct MainForm {
    // Builds the design onto `window` (`窗口`).
    explicit MainForm(QWidget* window);
    ~MainForm();
    MainForm(const MainForm&) = delete;
    MainForm& operator=(const MainForm&) = delete;

    QWidget* window;                            // 窗口
    CaptionLabel* captionLabel = nullptr;       // 标题栏
    FrameLabel* closeLabel = nullptr;           // 关闭按钮
    FrameLabel* minimiseLabel = nullptr;        // 最小化按钮1
    FrameLabel* gripTopLeft = nullptr;          // 左上调节器
    FrameLabel* gripTop = nullptr;              // 上调节器
    FrameLabel* gripTopRight = nullptr;         // 右上调节器
    FrameLabel* gripLeft = nullptr;             // 左侧调节器
    FrameLabel* gripRight = nullptr;            // 右调节器
    FrameLabel* gripBottomLeft = nullptr;       // 左下调节器
    FrameLabel* gripBottom = nullptr;           // 下调节器
    FrameLabel* gripBottomRight = nullptr;      // 右下调节器
    HeaderPicture* headerPicture = nullptr;     // 背景
    FrameLabel* startButton = nullptr;          // 开始按钮
    FrameLabel* titlePrompt = nullptr;          // 章节名称提示
    QLineEdit* titleBox = nullptr;              // 章节名称
    FrameLabel* writingButton = nullptr;        // 书写
    FrameLabel* recordButton = nullptr;         // 录音按钮
    WritingEditor* editorBox = nullptr;         // 编辑框1
    PaneStatusBar* statusBar = nullptr;         // 状态条1
    QLabel* hotKeyLabel = nullptr;              // 标签1
    QPushButton* startWritingButton = nullptr;  // 开始书写按钮
    QTimer* tipTimer = nullptr;                 // 时钟1

    PanelView* panel = nullptr;  // 关于, the settings panel
    StartMenus menus;
    std::unique_ptr<StatsWindow> stats;  // 字数统计, a window of its own

    QAction* menu(MenuItem id) const { return menus.item(id); }
    // The grips along the window's edges.
    QList<FrameLabel*> grips() const;
};

}  // namespace penvox
