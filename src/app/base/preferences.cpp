#include "app/base/preferences.h"

#include "app/base/settings_file.h"
#include "app/forms/texts.h"

namespace penvox {

void Preferences::save(const SettingsFile& s) const {
    s.writeInteger(keys::kBackgroundColour, backgroundColour_);
    s.writeFlag(keys::kAutoSave, autoSave_);
    s.writeFlag(keys::kShowStatistics, showStatistics_);
    s.writeFlag(keys::kLargeFontMode, largeFont_);
    s.writeFlag(keys::kPointsSystem, pointsSystem_);
    s.writeFlag(keys::kRelayDisabled, relayDisabled_);
    s.writeFlag(keys::kCheckUpdates, checkUpdates_);
    s.write(keys::kStatusBar, statusBarHidden_ ? texts::kHidden : texts::kShown);
    s.writeInteger(keys::kTheme, theme_);
    s.writeInteger(keys::kTipKind, tipKind_);
    s.writeInteger(keys::kHeaderImage, headerImage_);
    s.writeInteger(keys::kTextColour, textColour_);
    s.writeInteger(keys::kKeySound, keySound_);
    s.writeInteger(keys::kNewTextEncoding, newTextEncoding_);
    s.write(keys::kPageFont, pageFont_);
    s.writeInteger(keys::kLineHeight, lineHeight_);
    s.writeInteger(keys::kParagraphSpacing, paragraphSpacing_);
    s.writeInteger(keys::kColumnWidth, columnWidth_);
    s.writeInteger(keys::kTypesetBlankLines, typesetBlankLines_);
    s.writeInteger(keys::kDailyGoal, dailyGoal_);
    s.writeInteger(keys::kTranslationService, translationService_);
    s.write(keys::kTranslationServer, translationServer_);
    s.write(keys::kTranslationApiKey, translationApiKey_);
}

void Preferences::setBackgroundColour(long long value) {
    if (value == backgroundColour_) return;
    backgroundColour_ = value;
    emit backgroundColourChanged(value);
}

void Preferences::setHeaderImage(int value) {
    if (value == headerImage_) return;
    headerImage_ = value;
    emit headerImageChanged(value);
}

void Preferences::setTheme(int value) {
    if (value == theme_) return;
    theme_ = value;
    emit themeChanged(value);
}

void Preferences::setTextColour(int value) {
    if (value == textColour_) return;
    textColour_ = value;
    emit textColourChanged(value);
}

void Preferences::setKeySound(int value) {
    if (value == keySound_) return;
    keySound_ = value;
    emit keySoundChanged(value);
}

void Preferences::setTipKind(int value) {
    if (value == tipKind_) return;
    tipKind_ = value;
    emit tipKindChanged(value);
}

void Preferences::setStatusBarHidden(bool value) {
    if (value == statusBarHidden_) return;
    statusBarHidden_ = value;
    emit statusBarHiddenChanged(value);
}

void Preferences::setTransparent(bool value) {
    if (value == transparent_) return;
    transparent_ = value;
    emit transparentChanged(value);
}

void Preferences::setAlwaysOnTop(bool value) {
    if (value == alwaysOnTop_) return;
    alwaysOnTop_ = value;
    emit alwaysOnTopChanged(value);
}

void Preferences::setAutoSave(bool value) {
    if (value == autoSave_) return;
    autoSave_ = value;
    emit autoSaveChanged(value);
}

void Preferences::setLargeFont(bool value) {
    if (value == largeFont_) return;
    largeFont_ = value;
    emit largeFontChanged(value);
}

void Preferences::setShowStatistics(bool value) {
    if (value == showStatistics_) return;
    showStatistics_ = value;
    emit showStatisticsChanged(value);
}

void Preferences::setRelayDisabled(bool value) {
    if (value == relayDisabled_) return;
    relayDisabled_ = value;
    emit relayDisabledChanged(value);
}

void Preferences::setPointsSystem(bool value) {
    if (value == pointsSystem_) return;
    pointsSystem_ = value;
    emit pointsSystemChanged(value);
}

void Preferences::setCheckUpdates(bool value) {
    if (value == checkUpdates_) return;
    checkUpdates_ = value;
    emit checkUpdatesChanged(value);
}

void Preferences::setNewTextEncoding(int value) {
    if (value == newTextEncoding_) return;
    newTextEncoding_ = value;
    emit newTextEncodingChanged(value);
}

void Preferences::setPageFont(const QString& value) {
    if (value == pageFont_) return;
    pageFont_ = value;
    emit pageFontChanged(value);
}

void Preferences::setLineHeight(int value) {
    if (value == lineHeight_) return;
    lineHeight_ = value;
    emit lineHeightChanged(value);
}

void Preferences::setParagraphSpacing(int value) {
    if (value == paragraphSpacing_) return;
    paragraphSpacing_ = value;
    emit paragraphSpacingChanged(value);
}

void Preferences::setColumnWidth(int value) {
    if (value == columnWidth_) return;
    columnWidth_ = value;
    emit columnWidthChanged(value);
}

void Preferences::setTypesetBlankLines(int value) {
    if (value == typesetBlankLines_) return;
    typesetBlankLines_ = value;
    emit typesetBlankLinesChanged(value);
}

void Preferences::setDailyGoal(int value) {
    if (value == dailyGoal_) return;
    dailyGoal_ = value;
    emit dailyGoalChanged(value);
}

void Preferences::setTranslationService(int value) {
    if (value == translationService_) return;
    translationService_ = value;
    emit translationServiceChanged(value);
}

void Preferences::setTranslationServer(const QString& value) {
    if (value == translationServer_) return;
    translationServer_ = value;
    emit translationServerChanged(value);
}

void Preferences::setTranslationApiKey(const QString& value) {
    if (value == translationApiKey_) return;
    translationApiKey_ = value;
    emit translationApiKeyChanged(value);
}

}  // namespace penvox
