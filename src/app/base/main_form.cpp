#include "app/base/main_form.h"

#include "app/base/panel_view.h"
#include "app/forms/caption_label.h"
#include "app/forms/frame_label.h"
#include "app/forms/header_picture.h"
#include "app/forms/pane_status_bar.h"
#include "app/forms/pictures.h"
#include "app/forms/placed.h"
#include "app/forms/stats_window.h"
#include "app/forms/texts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>

namespace penvox {

MainForm::MainForm(QWidget* window) : window(window), menus(window) {
    const auto frameLabel = [window](const char16_t* name, const QString& text, int x, int y, int w, int h) {
        auto* label = new FrameLabel(QString::fromUtf16(name), text, window);
        label->setGeometry(x, y, w, h);
        return label;
    };

    // The header picture lies under everything else.
    headerPicture = new HeaderPicture(QStringLiteral("背景"), window);
    headerPicture->setGeometry(0, 0, 1120, 64);

    captionLabel = new CaptionLabel(QStringLiteral("标题栏"), texts::kCaption, window);
    captionLabel->setGeometry(9, 0, 1031, 32);
    closeLabel = frameLabel(u"关闭按钮", QStringLiteral("×"), 1094, 6, 24, 24);
    minimiseLabel = frameLabel(u"最小化按钮1", QStringLiteral("__"), 1070, 3, 16, 24);
    QFont closeFont = closeLabel->font();
    closeFont.setPointSize(closeFont.pointSize() + 4);
    closeLabel->setFont(closeFont);

    gripTopLeft = frameLabel(u"左上调节器", {}, 0, 0, 8, 8);
    gripTop = frameLabel(u"上调节器", {}, 8, -8, 1112, 5);
    gripTopRight = frameLabel(u"右上调节器", {}, 1111, 0, 8, 8);
    gripLeft = frameLabel(u"左侧调节器", {}, 0, 24, 5, 816);
    gripRight = frameLabel(u"右调节器", {}, 1112, 0, 8, 824);
    gripBottomLeft = frameLabel(u"左下调节器", {}, 0, 829, 8, 8);
    gripBottom = frameLabel(u"下调节器", {}, 16, 832, 1104, 5);
    gripBottomRight = frameLabel(u"右下调节器", {}, 1110, 829, 8, 8);

    startButton = frameLabel(u"开始按钮", {}, 6, 36, 24, 24);
    startButton->setPixmap(pictures::pixmap(QStringLiteral("start"), QSize(24, 24)));
    titlePrompt = frameLabel(u"章节名称提示", texts::kTitlePrompt, 37, 32, 71, 32);
    titleBox = placed<QLineEdit>(window, QStringLiteral("章节名称"), QRect(104, 36, 944, 24));
    writingButton = frameLabel(u"书写", {}, 1057, 37, 24, 24);
    writingButton->setScaledContents(true);
    recordButton = frameLabel(u"录音按钮", {}, 1089, 36, 24, 24);
    recordButton->setPixmap(pictures::pixmap(QStringLiteral("microphone"), QSize(24, 24)));
    // The picture boxes are solid: each shows its picture alone on the
    // background colour the themes give it, a new picture replacing the old.
    for (FrameLabel* box : {startButton, writingButton, recordButton}) {
        box->setAttribute(Qt::WA_TranslucentBackground, false);
        box->setAttribute(Qt::WA_NoSystemBackground, false);
        box->setAutoFillBackground(true);
    }

    editorBox = placed<WritingEditor>(window, QStringLiteral("编辑框1"), QRect(2, 64, 990, 743));
    // The text in its reading face; margins keep it off the edges.
    QFont editorFont(WritingEditor::defaultFamilies());
    editorFont.setPixelSize(16);
    editorFont.setHintingPreference(QFont::PreferVerticalHinting);
    editorBox->setFont(editorFont);
    editorBox->document()->setDocumentMargin(14);
    editorBox->setFrameShape(QFrame::NoFrame);
    editorBox->setCursorWidth(2);
    editorBox->setEnabled(false);

    statusBar = new PaneStatusBar(QStringLiteral("状态条1"), 4, window);
    statusBar->setGeometry(8, 756, 1113, 24);

    // The button that starts writing and, while writing, saves it. It stands
    // at the right of the caption row, before the minimise label.
    startWritingButton = placed<QPushButton>(window, QStringLiteral("开始书写按钮"), QRect(1118 - 126, 4, 72, 24),
                                             QStringLiteral("开始书写"));
    startWritingButton->setContextMenuPolicy(Qt::CustomContextMenu);
    startWritingButton->setFocusPolicy(Qt::NoFocus);

    tipTimer = new QTimer(window);
    tipTimer->setObjectName(QStringLiteral("时钟1"));

    hotKeyLabel = new QLabel(window);
    hotKeyLabel->setObjectName(QStringLiteral("标签1"));
    hotKeyLabel->hide();

    panel = PanelView::build(window);
    stats = std::make_unique<StatsWindow>();
}

MainForm::~MainForm() = default;

QList<FrameLabel*> MainForm::grips() const {
    return {gripTopLeft, gripTop, gripTopRight, gripLeft, gripRight, gripBottomLeft, gripBottom, gripBottomRight};
}

}  // namespace penvox
