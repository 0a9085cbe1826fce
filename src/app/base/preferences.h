#pragma once
// The settings the settings panel edits, as one typed object: a getter, a
// setter and a changed signal per setting. The panel shows and edits it
// (bound both ways, so what the panel shows is what the object holds), the
// features read it or subscribe to it; start-up sets it from the settings
// file and the OK action writes it there. A setter that changes nothing raises no signal.
#include <QObject>
#include <QString>

namespace penvox {

class SettingsFile;

class Preferences : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The OK action: every setting into the settings file.
    void save(const SettingsFile& settings) const;

    // The background colour, as its stored value (背景颜色).
    long long backgroundColour() const { return backgroundColour_; }
    void setBackgroundColour(long long value);
    // The picture above the title box (顶图类型).
    int headerImage() const { return headerImage_; }
    void setHeaderImage(int value);
    // The buttons' theme (按钮类型).
    int theme() const { return theme_; }
    void setTheme(int value);
    // The editor's text colour (文本颜色).
    int textColour() const { return textColour_; }
    void setTextColour(int value);
    // The key sound (键盘音).
    int keySound() const { return keySound_; }
    void setKeySound(int value);
    // The kind of tips shown (提示类型).
    int tipKind() const { return tipKind_; }
    void setTipKind(int value);
    // The status bar is hidden (状态栏).
    bool statusBarHidden() const { return statusBarHidden_; }
    void setStatusBarHidden(bool value);
    // The window is see-through (透明化).
    bool transparent() const { return transparent_; }
    void setTransparent(bool value);
    // The window stays above the others (总在最前).
    bool alwaysOnTop() const { return alwaysOnTop_; }
    void setAlwaysOnTop(bool value);
    // The text is backed up as it is typed (自动保存).
    bool autoSave() const { return autoSave_; }
    void setAutoSave(bool value);
    // The large font (大字体).
    bool largeFont() const { return largeFont_; }
    void setLargeFont(bool value);
    // The statistics window is shown (显示统计).
    bool showStatistics() const { return showStatistics_; }
    void setShowStatistics(bool value);
    // The text relay is off (P服务).
    bool relayDisabled() const { return relayDisabled_; }
    void setRelayDisabled(bool value);
    // Points and daily tasks are on (积分系统).
    bool pointsSystem() const { return pointsSystem_; }
    void setPointsSystem(bool value);
    // A new version is looked for at start (检查更新).
    bool checkUpdates() const { return checkUpdates_; }
    void setCheckUpdates(bool value);
    // The encoding a new text is first saved in (新建文档编码): 0 GBK, 1 UTF-8.
    int newTextEncoding() const { return newTextEncoding_; }
    void setNewTextEncoding(int value);

    // The page (版式): the editor's font family (empty for the default), the
    // line height in tenths of the font size, the space after a paragraph in
    // tenths of a line, the column's width in characters (0 for the whole editor).
    QString pageFont() const { return pageFont_; }
    void setPageFont(const QString& value);
    int lineHeight() const { return lineHeight_; }
    void setLineHeight(int value);
    int paragraphSpacing() const { return paragraphSpacing_; }
    void setParagraphSpacing(int value);
    int columnWidth() const { return columnWidth_; }
    void setColumnWidth(int value);
    // The characters a day's writing aims at (每日目标): one chapter unless
    // the writer sets another number in the range.
    static constexpr int kDefaultDailyGoal = 3000, kLeastDailyGoal = 100, kMostDailyGoal = 100000;
    int dailyGoal() const { return dailyGoal_; }
    void setDailyGoal(int value);
    // 一键排版 leaves one empty line between paragraphs (1) or none (0).
    int typesetBlankLines() const { return typesetBlankLines_; }
    void setTypesetBlankLines(int value);

    // 划词翻译's service (翻译服务), the index of its list; the server's
    // address as typed, and its API key.
    enum TranslationServiceChoice { DesignedTranslation = 0, LibreTranslateServer = 1 };
    int translationService() const { return translationService_; }
    void setTranslationService(int value);
    QString translationServer() const { return translationServer_; }
    void setTranslationServer(const QString& value);
    QString translationApiKey() const { return translationApiKey_; }
    void setTranslationApiKey(const QString& value);

signals:
    void backgroundColourChanged(long long value);
    void headerImageChanged(int value);
    void themeChanged(int value);
    void textColourChanged(int value);
    void keySoundChanged(int value);
    void tipKindChanged(int value);
    void statusBarHiddenChanged(bool value);
    void transparentChanged(bool value);
    void alwaysOnTopChanged(bool value);
    void autoSaveChanged(bool value);
    void largeFontChanged(bool value);
    void showStatisticsChanged(bool value);
    void relayDisabledChanged(bool value);
    void pointsSystemChanged(bool value);
    void checkUpdatesChanged(bool value);
    void newTextEncodingChanged(int value);
    void pageFontChanged(const QString& value);
    void lineHeightChanged(int value);
    void paragraphSpacingChanged(int value);
    void columnWidthChanged(int value);
    void typesetBlankLinesChanged(int value);
    void dailyGoalChanged(int value);
    void translationServiceChanged(int value);
    void translationServerChanged(const QString& value);
    void translationApiKeyChanged(const QString& value);

private:
    long long backgroundColour_ = 0;
    int headerImage_ = 0;
    int theme_ = 0;
    int textColour_ = 0;
    int keySound_ = 0;
    int tipKind_ = 0;
    bool statusBarHidden_ = false;
    bool transparent_ = false;
    bool alwaysOnTop_ = false;
    bool autoSave_ = false;
    bool largeFont_ = false;
    bool showStatistics_ = false;
    bool relayDisabled_ = false;
    bool pointsSystem_ = false;
    bool checkUpdates_ = false;
    int newTextEncoding_ = 0;
    QString pageFont_;
    int lineHeight_ = 15;
    int paragraphSpacing_ = 0;
    int columnWidth_ = 0;
    int typesetBlankLines_ = 1;
    int dailyGoal_ = kDefaultDailyGoal;
    int translationService_ = 0;
    QString translationServer_;
    QString translationApiKey_;
};

}  // namespace penvox
