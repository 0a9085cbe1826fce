#include "app/base/start_menus.h"

#include <initializer_list>
#include <utility>

namespace penvox {

namespace {

QMenu* makeMenu(const QString& title, QWidget* parent) {
    auto* menu = new QMenu(title, parent);
    menu->setObjectName(title);
    menu->menuAction()->setObjectName(title);
    return menu;
}

}  // namespace

StartMenus::StartMenus(QWidget* parent) {
    using Items = std::initializer_list<std::pair<MenuItem, const char16_t*>>;
    const auto add = [this](QMenu* menu, Items items) {
        for (const auto& [id, text] : items) {
            QAction* action = menu->addAction(QString::fromUtf16(text));
            action->setObjectName(action->text());
            items_[static_cast<std::size_t>(id)] = action;
        }
    };
    const auto sub = [this](QMenu* parentMenu, MenuItem id, const QString& title) {
        QMenu* menu = makeMenu(title, parentMenu);
        items_[static_cast<std::size_t>(id)] = menu->menuAction();
        return menu;
    };

    start = makeMenu(QStringLiteral("开始"), parent);
    add(start, {{MenuItem::OpenFile, u"打开文件"}, {MenuItem::OpenNewWindow, u"打开新窗口"}});
    newMenu = sub(start, MenuItem::New, QStringLiteral("新建"));
    add(newMenu, {{MenuItem::NewTemporary, u"临时文本"},
                  {MenuItem::NewArticle, u"正式文本"},
                  {MenuItem::NewDiary, u"日记"},
                  {MenuItem::NewSchedule, u"日程"},
                  {MenuItem::NewShopping, u"购物清单"}});
    start->addMenu(newMenu);
    start->addSeparator();

    editMenu = sub(start, MenuItem::Edit, QStringLiteral("编辑"));
    insertMenu = sub(editMenu, MenuItem::Insert, QStringLiteral("插入"));
    add(insertMenu, {{MenuItem::InsertSchedule, u"日程（F4）"},
                     {MenuItem::InsertTime, u"当前时间（F5）"},
                     {MenuItem::InsertDivider, u"分割线（Ctrl+L）"}});
    editMenu->addMenu(insertMenu);
    add(editMenu, {{MenuItem::Find, u"查找文本（Ctrl+F）"},
                   {MenuItem::Replace, u"替换文本（Ctrl+H）"},
                   {MenuItem::LargeFont, u"大字号模式（F2）"},
                   {MenuItem::Convert, u"简体繁体转换"},
                   {MenuItem::Calculate, u"计算表达式（Ctrl+M)"},
                   {MenuItem::Typeset, u"一键排版（Ctrl+Shift+L）"}});
    start->addMenu(editMenu);
    start->addSeparator();

    toolsMenu = sub(start, MenuItem::Tools, QStringLiteral("扩展工具"));
    add(toolsMenu, {{MenuItem::Phrases, u"设置常用语"},
                    {MenuItem::Statistics, u"字数统计"},
                    {MenuItem::RandomNames, u"随机取名"},
                    {MenuItem::Recovery, u"丢稿找回"},
                    {MenuItem::Translate, u"划词翻译"},
                    {MenuItem::Background, u"个性背景"},
                    {MenuItem::Print, u"打印文本"},
                    {MenuItem::Relay, u"P穿越"},
                    {MenuItem::Calendar, u"写作日历"}});
    start->addMenu(toolsMenu);
    add(start, {{MenuItem::Clear, u"清空正在编辑（F9）"}});
    start->addSeparator();
    add(start, {{MenuItem::Settings, u"设置（F8）"}, {MenuItem::Exit, u"退出"}});

    voice = makeMenu(QStringLiteral("语音服务"), parent);
    add(voice, {{MenuItem::StartRecording, u"开始录音"}, {MenuItem::WavPlayer, u"WAV播放器"}});

    writing = makeMenu(QStringLiteral("开始书写"), parent);
    add(writing, {{MenuItem::WriteTemporary, u"书写临时文件"},
                  {MenuItem::WriteArticle, u"开始写文章"},
                  {MenuItem::WriteDiary, u"开始写日记"},
                  {MenuItem::WriteSchedule, u"开始写日程"},
                  {MenuItem::WriteShopping, u"列购物清单"},
                  {MenuItem::WritingRecovery, u"丢稿找回"}});

    // Items that carry a check mark.
    item(MenuItem::LargeFont)->setCheckable(true);
    item(MenuItem::Statistics)->setCheckable(true);
}

}  // namespace penvox
