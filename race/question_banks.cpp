// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "race/question_banks.h"

#include <array>
#include <utility>

namespace race {
namespace {

using namespace Qt::StringLiterals;

// Builds the two fixed riddle banks and hands out single riddles by bank and number. Bank 1 is
// written out in full. Bank 2 is copied from bank 1 with one riddle left out and then changed in a
// few places, so an edit to one of bank 1's first 33 riddles usually reaches bank 2 as well. Each
// bank is built once, on first use, and lookupEntry returns pointers into it after checking the
// number against lastReachableEntry. The two constants here give both the array sizes and those
// bounds, so the bounds cannot drift from the arrays.
constexpr int kBankOneLast = 54;
// Bank 2 has 32 entries and skips one of bank 1's, so it draws on bank 1's numbers 1 to 33; bank
// 1's 34 to 54 have no counterpart in it.
constexpr int kBankTwoLast = 32;
// Bank 2 leaves out bank 1's eighth riddle (bank 1 asks it again as its 29th), so from there on
// bank 2's numbers run one behind bank 1's.
constexpr int kLeftOutOfBankTwo = 8;

using BankOne = std::array<QuestionEntry, kBankOneLast>;
using BankTwo = std::array<QuestionEntry, kBankTwoLast>;

// Plain ASCII decimal digits, the form in which QuestionEntry::accepts compares a reply. The same
// text is used for the option numbers that parenthesizeCodes looks for.
QString codeText(int code)
{
    return QString::number(code);
}

// A riddle whose verdict dialog says the same after a right and a wrong reply.
QuestionEntry oneExplanation(QStringList promptLines, int code, const QString &explanation)
{
    // The explanation is stored twice, so the two fields compare equal. questionSetTemplate relies
    // on that equality to leave the wrong-reply cell empty.
    return QuestionEntry{std::move(promptLines), QStringList{codeText(code)}, explanation,
                         explanation};
}

// For a riddle whose dialog differs by verdict. As in oneExplanation, exactly one code is
// accepted; a riddle with several right codes has its answerCodes replaced afterwards, as
// buildBankTwo does for its fourth.
QuestionEntry twoExplanations(QStringList promptLines, int code, const QString &right,
                              const QString &wrong)
{
    return QuestionEntry{std::move(promptLines), QStringList{codeText(code)}, right, wrong};
}

// Bank 2 puts every code in parentheses where bank 1's two dotted riddles write "1." and so on.
QString parenthesizeCodes(QString optionsLine)
{
    // Turns "1.蜈蚣2.蝨子3.蜘蛛4.蟑螂" into "(1)蜈蚣(2)蝨子(3)蜘蛛(4)蟑螂". The replacement hits every place where
    // one of the digits 1 to 4 is followed by a full stop, so the line must not hold such a pair
    // inside an option's own text.
    for (int code = 1; code <= 4; ++code) {
        optionsLine.replace(codeText(code) + u'.', u'(' + codeText(code) + u')');
    }
    return optionsLine;
}

// Shared texts are set up first, then the riddles follow in order. An entry's position is its
// number: the comments beside the entries only repeat it, and moving an entry renumbers those
// between its old and new place, here and in bank 2.
BankOne buildBankOne()
{
    // Bank 1 asks this one twice, as its 8th and its 29th riddle.
    const QuestionEntry laziestNumber =
        oneExplanation({u"哪一個數字最懶惰？(一句俗語)"_s, u"(1)一(2)五(3)八(4)十"_s}, 1,
                       u"一不做二不休：一什麼都不做"_s);

    // Three of the school riddles send a wrong reply off with the same tease.
    const QString schoolTease = u"嘿嘿，不告訴你，去翻翻學生手冊吧"_s;

    // The array has a fixed size of 54. One initializer too many does not compile, but one too few
    // does: the last entries would then be empty riddles without answer codes, still within the
    // reachable range. Adding or removing a riddle therefore means changing kBankOneLast too.
    return BankOne{
        // 1
        oneExplanation({u"把18劈成兩半成多少呢?"_s, u"猜一數字(請選擇)"_s,
                        u"(1)兩個10(2)兩個11(3)兩個12(4)兩個13"_s},
                       1, u"從中間由劈開變成10"_s),
        // 2
        oneExplanation({u"卡通裡的機器貓，兩隻手圓得像兩顆球，"_s,
                        u"想拿什麼都拿不起來(猜一句成語)"_s,
                        u"(1)手忙腳亂(2)得心應手(3)求之不得(4)一手遮天"_s},
                       3, u"求(球)之不得，手圓圓的拿不到"_s),
        // 3
        oneExplanation({u"北極有一種狼，全身都結了冰，"_s, u"猜一種吃多了傷身的東西(提示:諧音)"_s,
                        u"(1)香腸(2)泡麵(3)炸雞(4)檳榔"_s},
                       4, u"檳榔(冰狼)"_s),
        // 4: the April Fools' Day giveaway; bank 2 takes every reply as right.
        oneExplanation({u"今天是四月一日愚人節，這題送分！"_s, u"(答案就在選項裡)"_s,
                        u"(1)不是我(2)就是我(3)也不是我(4)還是不是我"_s},
                       2, u"就是我！愚人節送分題"_s),
        // 5
        oneExplanation({u"香蕉摔下樓後會變成什麼?"_s, u"(蔬果類的蔬菜)"_s,
                        u"(1)辣椒(2)青椒(3)茄子(4)小黃瓜"_s},
                       3, u"茄子，因為他嚇到臉色發紫"_s),
        // 6
        oneExplanation({u"哪一種飲料最有禮貌，"_s, u"喝完還會跟你說謝謝？(提示:台語)"_s,
                        u"(1)柳橙汁(2)甘蔗汁(3)蘋果汁(4)西瓜汁"_s},
                       2, u"甘蔗(感謝)汁(台語)"_s),
        // 7
        oneExplanation({u"阿宏活到八十歲，卻只過了二十次生日，為什麼？"_s,
                        u"(1)他在2月29日出生(2)他不喜歡吃蛋糕(3)他常常忘記(4)他數學不好"_s},
                       1, u"2月29日四年才來一次"_s),
        // 8
        laziestNumber,
        // 9
        oneExplanation({u"一年有十二個月，"_s, u"請問有幾個月有28日？"_s,
                        u"(1)1個月(2)2個月(3)6個月(4)12個月"_s},
                       4, u"每個月都有28日"_s),
        // 10
        oneExplanation({u"桌上有3個蘋果，你拿起2個，你還有幾個？"_s, u"(1)1個(2)2個(3)3個(4)4個"_s},
                       2, u"因為你拿了兩個"_s),
        // 11
        oneExplanation(
            {u"農夫養了17隻羊，除了9隻以外都死了，還剩幾隻？"_s, u"(1)0隻(2)8隻(3)17隻(4)9隻"_s}, 4,
            u"除了9隻都死了，所以還剩9隻"_s),
        // 12
        oneExplanation({u"一打2元的郵票，裡面有幾張郵票？"_s, u"(1)2張(2)6張(3)24張(4)12張"_s}, 4,
                       u"一打就是12張，跟幾元無關"_s),
        // 13
        oneExplanation({u"30除以二分之一再加上10等於多少？"_s, u"(1)10(2)30(3)50(4)70"_s}, 4,
                       u"數學問題"_s),
        // 14
        oneExplanation({u"阿三、阿九、阿六、阿七是四兄弟，"_s, u"晚上誰負責看門？(提示:台語)"_s,
                        u"(1)阿三(2)阿九(3)阿六(4)阿七"_s},
                       2, u"阿九(阿狗)，九和狗同音(台語)"_s),
        // 15
        oneExplanation({u"電腦裡哪一個程式最愛護螢火蟲？"_s,
                        u"(1)防毒軟體(2)計算機(3)螢幕保護程式(4)繪圖軟體"_s},
                       3, u"螢(螢火蟲)幕保護程式"_s),
        // 16
        oneExplanation(
            {u"卡通小狗阿旺混進了十二生肖，哪一年最旺？"_s, u"(1)龍年(2)虎年(3)馬年(4)狗年"_s}, 4,
            u"狗年最旺(汪)"_s),
        // 17
        oneExplanation(
            {u"車子的煞車壞了，該吃哪一牌的藥？"_s, u"(1)快跑牌(2)勇往牌(3)立停牌(4)一路發牌"_s}, 3,
            u"立停(立刻停)牌"_s),
        // 18
        oneExplanation({u"哪一種害蟲最不孝"_s, u"1.蜈蚣2.蝨子3.蜘蛛4.蟑螂"_s}, 2,
                       u"蝨子，因為殺母(台語)"_s),
        // 19
        oneExplanation({u"鴿子最喜歡躲在哪裡？(猜一句歌詞)"_s,
                        u"1.心中有首歌2.天上白雲飄3.門前小河流4.窗外雨不停"_s},
                       1, u"心中有首歌(鴿)"_s),
        // 20
        oneExplanation({u"怎樣讓麻雀安靜下來？(猜一句成語)"_s,
                        u"(1)雞飛狗跳(2)鴉雀無聲(3)鳥語花香(4)一石二鳥"_s},
                       2, u"鴉(壓)雀無聲"_s),
        // 21
        oneExplanation({u"哪一種動物喝再多酒都說自己沒醉？(提示:一首台語歌)"_s,
                        u"(1)猴子(2)青蛙(3)蝸牛(4)烏龜"_s},
                       3, u"蝸牛，蝸(我)沒醉"_s),
        // 22
        twoExplanations({u"你知道獅子、老虎、班馬，誰最愛亂買東西？(提示:台語)"_s,
                         u"(1)獅子(2)老虎(3)班馬(4)山豹"_s},
                        3, u"因為牠是黑白馬(台語)"_s, u"斑馬，因為牠是黑白馬(台語)"_s),
        // 23
        oneExplanation({u"哪一種水果最怕被人丟下？(提示:方若晴唱的〈不要離開我〉)"_s,
                        u"(1)蘋果(2)梨子(3)香蕉(4)芭樂"_s},
                       2, u"梨(離)子，不要離開我"_s),
        // 24
        oneExplanation({u"哪一種動物最會騙人？(提示:台語)"_s, u"(1)獅子(2)老虎(3)野狼(4)黑熊"_s}, 2,
                       u"老虎，最會虎(唬)人(台語)"_s),
        // 25
        oneExplanation({u"一隻貓坐在窗邊看外面，"_s, u"請問離牠最近的是什麼？"_s,
                        u"(1)牠的尾巴(2)窗戶(3)窗外的小鳥(4)牠的主人"_s},
                       1, u"尾巴長在牠身上，當然最近"_s),
        // 26
        oneExplanation({u"阿公阿嬤的眼睛常常會出現哪一種甜點？(提示:台語)"_s,
                        u"(1)豆花(2)紅豆湯(3)綠豆沙(4)花生湯"_s},
                       1, u"豆花(老花)(台語)"_s),
        // 27
        oneExplanation({u"哪一種動物最容易滑倒？"_s, u"(1)貓(2)狗(3)老鼠(4)兔子"_s}, 3,
                       u"老鼠，因為有滑鼠(滑倒的鼠)"_s),
        // 28
        oneExplanation({u"哪一個數字最勤勞？(一句俗語)"_s, u"(1)九(2)二(3)七(4)一"_s}, 2,
                       u"一不做二不休：二從來不休息"_s),
        // 29
        laziestNumber,
        // 30
        oneExplanation({u"哪兩個英文字母最有嚼勁？(提示:台語)"_s, u"(1)AA(2)BB(3)QQ(4)ZZ"_s}, 3,
                       u"QQ(khiū-khiū，有嚼勁)(台語)"_s),
        // 31
        oneExplanation(
            {u"一根火柴棒從醫院走出來，變成了什麼？"_s, u"(1)牙籤(2)筷子(3)棉花棒(4)冰棒"_s}, 3,
            u"棉花棒，頭上包著紗布出院"_s),
        // 32
        oneExplanation(
            {u"精忠報國的岳飛，他的媽媽大家都叫她什麼？"_s, u"(1)伯母(2)岳母(3)孟母(4)乾媽"_s}, 2,
            u"岳母刺字的岳母(可不是丈母娘)"_s),
        // 33
        oneExplanation({u"零食廣告說「好吃到停不下來」，那它最像哪一種車？"_s,
                        u"(1)公車(2)跑車(3)火車(4)煞車壞掉的車"_s},
                       4, u"煞車壞掉的車，一樣停不下來"_s),
        // 34: the school riddles are about our own 晴嵐工商.
        twoExplanations(
            {u"我們晴嵐工商位在哪一個鄉鎮？"_s, u"(1)雲溪鎮(2)銀杏鄉(3)青苔鎮(4)鹿鳴鄉"_s}, 1,
            u"答對了！歡迎來雲溪鎮找我們玩"_s, schoolTease),
        // 35
        twoExplanations({u"晴嵐工商的校長是哪一位？"_s, u"(1)王大明(2)李文雄(3)陳志遠(4)林美玉"_s},
                        3, u"陳校長說：你很用功喔！"_s, schoolTease),
        // 36
        twoExplanations({u"晴嵐工商的校徽上畫的是什麼？"_s,
                         u"(1)一隻老鷹(2)一棵松樹(3)一本書(4)一座山和一朵雲"_s},
                        4, u"山上飄著雲，晴嵐就是這麼有氣質！"_s,
                        u"下次經過校門口，抬頭看看校徽吧"_s),
        // 37: the only riddle whose choices take two lines.
        twoExplanations({u"晴嵐工商有哪些科？"_s, u"(1)資訊科、電子科(2)商業經營科、美工科"_s,
                         u"(3)機械科、汽車修護科(4)以上皆是"_s},
                        4, u"全部都有，晴嵐工商樣樣通！"_s, schoolTease),
        // 38
        twoExplanations({u"晴嵐工商的資訊科辦公室在幾樓？"_s, u"(1)一樓(2)二樓(3)三樓(4)頂樓"_s}, 3,
                        u"三樓！爬樓梯順便運動一下"_s, u"自己爬上去看看就知道囉"_s),
        // 39
        oneExplanation(
            {u"童話故事裡哪一個女主角最專情？"_s, u"(1)灰姑娘(2)睡美人(3)愛麗絲(4)小紅帽"_s}, 2,
            u"睡美人，睡了一百年只等王子一個"_s),
        // 40
        twoExplanations(
            {u"童話故事裡哪一個女主角最風流??"_s, u"(1)愛麗絲(2)白雪公主(3)小紅帽(4)美人魚"_s}, 2,
            u"因為他與七個小矮人..."_s, u"白雪公主與七個小矮人"_s),
        // 41
        oneExplanation({u"遠足那天，哪一牌的零食最先把包包背好？"_s,
                        u"(1)阿福仙貝(2)大嘴洋芋片(3)金牌蘇打餅(4)脆脆玉米棒"_s},
                       1, u"仙貝(先背)"_s),
        // 42
        oneExplanation(
            {u"哪一種雞跑得最快？(提示:速食店有賣)"_s, u"(1)火雞(2)烏骨雞(3)土雞(4)雞塊"_s}, 4,
            u"雞塊(快)"_s),
        // 43
        oneExplanation({u"三國時代誰跑得最快？(一句俗語)"_s, u"(1)劉備(2)關羽(3)張飛(4)曹操"_s}, 4,
                       u"說曹操，曹操就到"_s),
        // 44
        oneExplanation({u"哪兩種兵器湊在一起就是藍色？(提示:一種深藍色)"_s,
                        u"(1)大刀和盾牌(2)藏刀和長槍(3)弓和箭(4)斧頭和鐵鎚"_s},
                       2, u"藏刀加長槍(青)，就是藏青色"_s),
        // 45
        oneExplanation({u"爸爸最怕女兒把誰請進家門？(猜一句成語)"_s,
                        u"(1)開門見山(2)請君入甕(3)引狼入室(4)閉門造車"_s},
                       3, u"引狼(郎)入室"_s),
        // 46
        oneExplanation({u"什麼樣的人可以親？(猜一句成語)"_s,
                        u"(1)和藹可親(2)六親不認(3)大義滅親(4)舉目無親"_s},
                       1, u"和藹可親(可以親)"_s),
        // 47
        oneExplanation(
            {u"考生感冒了，吃哪一牌的感冒藥最吉利？"_s, u"(1)快好牌(2)鼻過牌(3)喉寧牌(4)咳停牌"_s},
            2, u"鼻過(必過)牌"_s),
        // 48
        oneExplanation({u"晚上一抬頭，就能看到哪一位明星？(提示:一句唐詩)"_s,
                        u"(1)李星星(2)張太陽(3)陳白雲(4)王明月"_s},
                       4, u"舉頭望(王)明月"_s),
        // 49
        oneExplanation({u"演唱會票價1000元，歌手巴哲和吳哲同台，門票要多少錢？"_s,
                        u"(1)1300元(2)1000元(3)500元(4)400元"_s},
                       4, u"巴哲(八折)再吳哲(五折)，只要400元"_s),
        // 50
        oneExplanation({u"小寶寶穿的哪一種褲子，名字裡藏著一個英文字母？"_s, u"(1)A(2)K(3)S(4)T"_s},
                       2, u"K(開)襠褲"_s),
        // 51
        oneExplanation({u"想減肥的人，最該找哪一家保險公司？"_s,
                        u"(1)仁壽保險(2)長福保險(3)安康保險(4)金鼎保險"_s},
                       1, u"仁壽(人瘦)保險"_s),
        // 52
        oneExplanation({u"有一隻雞每天待在陽台轉圈圈，"_s, u"最愛幫人把衣服洗乾淨(猜一種家電)"_s,
                        u"(1)洗衣機(2)電風扇(3)冰箱(4)吹風機"_s},
                       1, u"洗衣機(雞)"_s),
        // 53
        oneExplanation(
            {u"哪一牌的泡麵吃起來最不甘願？"_s, u"(1)好吃牌(2)真香牌(3)麵強牌(4)大碗牌"_s}, 3,
            u"麵(勉)強牌"_s),
        // 54
        oneExplanation(
            {u"哪一個數字的海裡，住的熊都是好兄弟？(一句俗語)"_s, u"(1)一(2)二(3)三(4)四"_s}, 4,
            u"四海之內皆兄(熊)弟"_s),
    };
}

// The local static is built on the first call, and C++ guarantees that this happens once even with
// several threads. The reference stays good until the program ends, which is what lets lookupEntry
// return plain pointers into the array.
const BankOne &bankOne()
{
    static const BankOne entries = buildBankOne();
    return entries;
}

// Copies the riddles first and changes the copies afterwards. Every number below the loop is a
// bank 2 number, so those from 8 on stand for bank 1's number plus one: 17 and 18 are bank 1's 18
// and 19, and 21 is its 22. Changing which riddle is left out, or bank 1's order, means checking
// all of them again.
BankTwo buildBankTwo()
{
    // Calling bankOne() rather than buildBankOne() makes sure that bank 1 exists and reuses it.
    // The assignments in the loop copy its entries, so the later changes leave bank 1 as it was.
    const BankOne &one = bankOne();
    BankTwo two;
    for (int number = 1; number <= kBankTwoLast; ++number) {
        // Numbers 1 to 7 are the same in both banks and 8 to 32 take the next one up: 7 gives 7, 8
        // gives 9 and 32 gives 33, so bank 1's eighth is never copied here.
        const int bankOneNumber = number < kLeftOutOfBankTwo ? number : number + 1;
        // Riddle numbers start at 1 and array indexes at 0, hence the two subtractions.
        two[number - 1] = one[bankOneNumber - 1];
    }

    // The April Fools' Day riddle gives player two the point whatever the reply.
    two[4 - 1].answerCodes = QStringList{codeText(1), codeText(2), codeText(3), codeText(4)};
    // Player two is offered 甜椒 where player one is offered 青椒.
    two[5 - 1].promptLines.last().replace(u"青椒"_s, u"甜椒"_s);
    // The two dotted options lines of bank 1 come with parenthesized codes in bank 2.
    two[17 - 1].promptLines.last() = parenthesizeCodes(two[17 - 1].promptLines.last());
    // The answer codes need no change, since they hold the bare number and not the way the options
    // line writes it.
    two[18 - 1].promptLines.last() = parenthesizeCodes(two[18 - 1].promptLines.last());
    // The zebra riddle names the zebra after a right reply too.
    two[21 - 1].rightExplanation = two[21 - 1].wrongExplanation;
    return two;
}

// Bank 2's first use also builds bank 1, through buildBankTwo. The dependence must stay one way:
// bank 1 asking for bank 2 while it is being built would re-enter its own initialization.
const BankTwo &bankTwo()
{
    static const BankTwo entries = buildBankTwo();
    return entries;
}

} // namespace

// An entry with several codes accepts each of them alone, not a list: bank 2's fourth takes "1" or
// "4" but not "1,4". An entry without codes accepts nothing.
bool QuestionEntry::accepts(const QString &reply) const
{
    return answerCodes.contains(reply, Qt::CaseSensitive);
}

// The pointer leads into a static bank, so the caller must not delete it, and asking again gives
// the same address.
const QuestionEntry *lookupEntry(int bank, int number)
{
    // The check has to come before the indexing below. An unknown bank has a last entry of 0, so
    // even number 1 is too high there and the call returns null.
    if (number < 1 || number > lastReachableEntry(bank)) {
        return nullptr;
    }
    // Only banks 1 and 2 get this far, so "not 1" means bank 2.
    return bank == 1 ? &bankOne()[number - 1] : &bankTwo()[number - 1];
}

int lastReachableEntry(int bank)
{
    switch (bank) {
    case 1:
        return kBankOneLast;
    case 2:
        return kBankTwoLast;
    // Zero makes a loop from 1 to the last entry run not at all, and makes lookupEntry refuse
    // every number of such a bank.
    default:
        return 0;
    }
}

} // namespace race
