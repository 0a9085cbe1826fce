#include "core/writing/random_names.h"

#include "core/text/gbk_codec.h"

namespace penvox::names {

namespace {

constexpr std::string_view kSurnamesUtf8 =
    "赵钱孙李周吴郑王冯陈褚卫蒋沈韩杨朱秦尤许何吕施张孔曹严华金魏陶姜戚谢邹喻柏水窦章云苏潘葛奚范彭郎鲁韦昌马苗凤花方"
    "俞任袁柳酆鲍史唐费廉岑薛雷贺倪汤滕殷罗毕郝邬安常乐于时傅皮卞齐康伍余元卜顾孟平黄和穆萧尹姚邵湛汪祁毛禹狄米贝明臧"
    "计伏成戴谈宋茅庞熊纪舒屈项祝董梁杜阮蓝闵席季麻强贾路娄危江童颜郭梅盛林刁钟徐邱骆高夏蔡田樊胡凌霍虞万支柯昝管卢莫"
    "柯房裘缪干解应宗丁宣贲邓郁单杭洪包诸左石崔吉钮龚程嵇邢滑裴陆荣翁荀羊于惠甄曲家封芮羿储靳汲邴糜松井段富巫乌焦巴弓"
    "牧隗山谷车侯宓蓬全郗班仰秋仲伊宫宁仇栾暴甘钭历戎祖武符刘景詹束龙叶幸司韶郜黎蓟溥印宿白怀蒲邰从鄂索咸籍赖卓蔺屠蒙"
    "池乔阳郁胥能苍双闻莘党翟谭贡劳逄姬申扶堵冉宰郦雍却璩桑桂濮牛寿通边扈燕冀浦尚农温别庄晏柴瞿阎充慕连茹习宦艾鱼容向"
    "古易慎戈廖庾终暨居衡步都耿满弘匡国文寇广禄阙东欧殳沃利蔚越夔隆师巩厍聂晁勾敖融冷訾辛阚那简饶空曾毋沙乜养鞠须丰巢"
    "关蒯相查后荆红游竺权逮盍益桓公";

constexpr std::string_view kSuffixesUtf8[] = {
    "山",   "海",   "湖", "洞",   "江",   "河",   "峰",   "岭",   "沟",   "园",   "口",   "国",
    "省",   "市",   "区", "县",   "乡",   "村",   "院",   "小学", "中学", "大学", "学院", "次元",
    "界",   "系",   "星", "草原", "沙漠", "森林", "雨林", "书院", "道馆", "武馆", "苑",   "饭店",
    "旅馆", "商场", "站", "哨卡", "基地", "里 ",  "巷",   "港",   "海峡", "沙滩", "亭",   "关",
    "庵",   "台",   "庄", "坊",   "邦",   "府",   "湾",   "坡",   "",
};

}  // namespace

std::uint32_t counterRandom(int a, int b, std::uint64_t counter) {
    if (b < a) return 0;
    const auto t = static_cast<std::uint32_t>(counter);
    const std::uint32_t mixed = t * 23u + 7u;  // wraps modulo 2^32
    const std::uint32_t span = static_cast<std::uint32_t>(b) - static_cast<std::uint32_t>(a) + 1u;
    return static_cast<std::uint32_t>(a) + mixed % span;
}

std::uint32_t parityPick(int a, int b, bool odd, std::uint64_t counter) {
    std::uint32_t c = counterRandom(a, b, counter);
    const bool isOdd = (c & 1u) != 0;
    if (isOdd != odd) c = c == static_cast<std::uint32_t>(b) ? c - 1 : c + 1;
    return c;
}

std::string_view surnames() {
    static const std::string list = gbk::fromUtf8(kSurnamesUtf8);
    return list;
}

const std::vector<std::string>& placeSuffixes() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> suffixes;
        for (const std::string_view suffix : kSuffixesUtf8) suffixes.push_back(gbk::fromUtf8(suffix));
        return suffixes;
    }();
    return list;
}

std::string randomCharacter(const CycleCounter& cycles) {
    std::string character(2, '\0');
    character[0] = static_cast<char>(256 - counterRandom(38, 80, cycles()));
    character[1] = static_cast<char>(256 - counterRandom(38, 80, cycles()));
    return character;
}

std::string personName(const CycleCounter& cycles, const RandomInt& random) {
    const std::uint32_t p = parityPick(1, 814, true, cycles());
    std::string name(surnames().substr(p - 1, 2));
    const int given = random(1, 2);
    for (int i = 0; i < given; ++i) name += randomCharacter(cycles);
    return name;
}

std::string placeName(const CycleCounter& cycles, const RandomInt& random, std::string_view suffix) {
    std::string name;
    const int length = random(1, 3);
    for (int i = 0; i < length; ++i) name += randomCharacter(cycles);
    name += suffix;
    return name;
}

}  // namespace penvox::names
