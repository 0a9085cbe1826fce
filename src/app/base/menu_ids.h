#pragma once
// Every item of the window's three menus by a stable id. The menus are built
// from one table (shell/start_menus.cpp) that gives each id its text; code
// reaches an item by its id, never by the text it shows.
namespace penvox {

enum class MenuItem {
    // The start menu "开始".
    OpenFile,        // 打开文件
    OpenNewWindow,   // 打开新窗口
    New,             // 新建 (the sub-menu's own item)
    NewTemporary,    // 新建 / 临时文本
    NewArticle,      // 新建 / 正式文本
    NewDiary,        // 新建 / 日记
    NewSchedule,     // 新建 / 日程
    NewShopping,     // 新建 / 购物清单
    Edit,            // 编辑 (the sub-menu's own item)
    Insert,          // 编辑 / 插入 (the sub-menu's own item)
    InsertSchedule,  // 插入 / 日程（F4）
    InsertTime,      // 插入 / 当前时间（F5）
    InsertDivider,   // 插入 / 分割线（Ctrl+L）
    Find,            // 编辑 / 查找文本（Ctrl+F）
    Replace,         // 编辑 / 替换文本（Ctrl+H）
    LargeFont,       // 编辑 / 大字号模式（F2）
    Convert,         // 编辑 / 简体繁体转换
    Calculate,       // 编辑 / 计算表达式（Ctrl+M)
    Typeset,         // 编辑 / 一键排版（Ctrl+Shift+L）
    Tools,           // 扩展工具 (the sub-menu's own item)
    Phrases,         // 扩展工具 / 设置常用语
    Statistics,      // 扩展工具 / 字数统计
    RandomNames,     // 扩展工具 / 随机取名
    Recovery,        // 扩展工具 / 丢稿找回
    Translate,       // 扩展工具 / 划词翻译
    Background,      // 扩展工具 / 个性背景
    Print,           // 扩展工具 / 打印文本
    Relay,           // 扩展工具 / P穿越
    Calendar,        // 扩展工具 / 写作日历
    Clear,           // 清空正在编辑（F9）
    Settings,        // 设置（F8）
    Exit,            // 退出
    // The voice menu "语音服务".
    StartRecording,  // 开始录音
    WavPlayer,       // WAV播放器
    // The start-writing menu "开始书写".
    WriteTemporary,   // 书写临时文件
    WriteArticle,     // 开始写文章
    WriteDiary,       // 开始写日记
    WriteSchedule,    // 开始写日程
    WriteShopping,    // 列购物清单
    WritingRecovery,  // 丢稿找回
    Count
};

}  // namespace penvox
