// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

// Every riddle of the two built-in banks as the players read it, written out
// once in full: the lines of the question dialog, the replies that count as
// right, and what the verdict dialog says after a right and a wrong reply.
// The game's texts must not change by a single character, so the tests hold
// them here rather than asking the banks for them.

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace testing {

// Builds the expected texts of both built-in banks as plain values that a test can compare with
// what the dialogs show. bankOneTexts() puts its entries together with two helpers: same() for a
// riddle whose verdict text does not depend on the reply, differ() for one with separate texts.
// bankTwoTexts() calls bankOneTexts(), leaves out one entry, renumbers the copies and then
// overwrites single fields in five of them. An edit to a copied entry of bank one therefore
// reaches bank two as well, unless that field is overwritten there. Each call builds a new vector,
// so a caller may change its own freely.
struct RiddleTexts
{
    // Counts from 1, while the vectors count from 0: an entry stands at index number - 1, so
    // number 54 is at index 53. Anything that moves an entry to another position has to rewrite
    // this field too, as bankTwoTexts() does.
    int number; // the entry's number in its bank, the question number that asks it
    // One string for each line, in reading order, with the choices at the end. The last line is
    // not always the whole list of choices: entry 37 of bank one spreads its four over two lines.
    QStringList promptLines;
    // A list, because a riddle may accept more than one reply: entry 4 of bank two accepts all
    // four codes, while the helpers below fill in exactly one.
    QStringList answerCodes;
    // Holds the same text as the wrong verdict in entries made by same(), so a test that must tell
    // a right reply from a wrong one cannot rely on this text alone.
    QString right;
    QString wrong;
};

namespace riddle_texts_detail {

// The wrong verdict shared by entries 34, 35 and 37 of bank one. Their neighbours 36 and 38 also
// ask about the school but carry wrong verdicts of their own. Bank two takes nothing after bank
// one's 33rd entry, so this text does not occur there.
inline const QString kSchoolTease = QStringLiteral("嘿嘿，不告訴你，去翻翻學生手冊吧");

// Makes an entry whose verdict dialog says the same after a right and a wrong reply. The code is
// read as Latin-1, which is enough for the digits passed here; the riddle's own words must come in
// as QString.
inline RiddleTexts same(int number, QStringList lines, const char *code, const QString &words)
{
    // The fields are filled by position, so this order must follow the declaration of RiddleTexts.
    // The inner braces turn the single code into a list of one, and the words are copied into both
    // verdicts.
    return RiddleTexts{number, std::move(lines), {QString::fromLatin1(code)}, words, words};
}

// Makes an entry with two verdict texts. The right one comes before the wrong one, and since both
// have the same type, the compiler accepts them swapped; only the order at the call keeps them
// apart.
inline RiddleTexts differ(int number, QStringList lines, const char *code, const QString &right,
                          const QString &wrong)
{
    // Positional like the return in same(), but with the two verdicts kept separate. The lines
    // were taken by value, so they can be moved into the entry instead of being copied again.
    return RiddleTexts{number, std::move(lines), {QString::fromLatin1(code)}, right, wrong};
}

} // namespace riddle_texts_detail

// Player one's bank, entries 1 to 54.
inline std::vector<RiddleTexts> bankOneTexts()
{
    using riddle_texts_detail::differ;
    using riddle_texts_detail::kSchoolTease;
    using riddle_texts_detail::same;
    // The entries must stay in order of number without a gap, because bankTwoTexts() finds them by
    // position and not by their number field. Inserting or removing one among the first 33 would
    // shift what bank two copies and what its changes land on. Entries 8 and 29 are alike except
    // for their number, and both belong here. Entries 18 and 19 mark their choices as "1." where
    // the others write "(1)"; bank two replaces those lines with the bracketed form. Only entries
    // 22, 34 to 38 and 40 use differ().
    return {
        same(1,
             {QStringLiteral("把18劈成兩半成多少呢?"), QStringLiteral("猜一數字(請選擇)"),
              QStringLiteral("(1)兩個10(2)兩個11(3)兩個12(4)兩個13")},
             "1", QStringLiteral("從中間由劈開變成10")),
        same(2,
             {QStringLiteral("卡通裡的機器貓，兩隻手圓得像兩顆球，"),
              QStringLiteral("想拿什麼都拿不起來(猜一句成語)"),
              QStringLiteral("(1)手忙腳亂(2)得心應手(3)求之不得(4)一手遮天")},
             "3", QStringLiteral("求(球)之不得，手圓圓的拿不到")),
        same(3,
             {QStringLiteral("北極有一種狼，全身都結了冰，"),
              QStringLiteral("猜一種吃多了傷身的東西(提示:諧音)"),
              QStringLiteral("(1)香腸(2)泡麵(3)炸雞(4)檳榔")},
             "4", QStringLiteral("檳榔(冰狼)")),
        same(4,
             {QStringLiteral("今天是四月一日愚人節，這題送分！"),
              QStringLiteral("(答案就在選項裡)"),
              QStringLiteral("(1)不是我(2)就是我(3)也不是我(4)還是不是我")},
             "2", QStringLiteral("就是我！愚人節送分題")),
        same(5,
             {QStringLiteral("香蕉摔下樓後會變成什麼?"), QStringLiteral("(蔬果類的蔬菜)"),
              QStringLiteral("(1)辣椒(2)青椒(3)茄子(4)小黃瓜")},
             "3", QStringLiteral("茄子，因為他嚇到臉色發紫")),
        same(6,
             {QStringLiteral("哪一種飲料最有禮貌，"),
              QStringLiteral("喝完還會跟你說謝謝？(提示:台語)"),
              QStringLiteral("(1)柳橙汁(2)甘蔗汁(3)蘋果汁(4)西瓜汁")},
             "2", QStringLiteral("甘蔗(感謝)汁(台語)")),
        same(7,
             {QStringLiteral("阿宏活到八十歲，卻只過了二十次生日，為什麼？"),
              QStringLiteral("(1)他在2月29日出生(2)他不喜歡吃蛋糕(3)他常常忘記(4)他數學不好")},
             "1", QStringLiteral("2月29日四年才來一次")),
        same(8,
             {QStringLiteral("哪一個數字最懶惰？(一句俗語)"),
              QStringLiteral("(1)一(2)五(3)八(4)十")},
             "1", QStringLiteral("一不做二不休：一什麼都不做")),
        same(9,
             {QStringLiteral("一年有十二個月，"), QStringLiteral("請問有幾個月有28日？"),
              QStringLiteral("(1)1個月(2)2個月(3)6個月(4)12個月")},
             "4", QStringLiteral("每個月都有28日")),
        same(10,
             {QStringLiteral("桌上有3個蘋果，你拿起2個，你還有幾個？"),
              QStringLiteral("(1)1個(2)2個(3)3個(4)4個")},
             "2", QStringLiteral("因為你拿了兩個")),
        same(11,
             {QStringLiteral("農夫養了17隻羊，除了9隻以外都死了，還剩幾隻？"),
              QStringLiteral("(1)0隻(2)8隻(3)17隻(4)9隻")},
             "4", QStringLiteral("除了9隻都死了，所以還剩9隻")),
        same(12,
             {QStringLiteral("一打2元的郵票，裡面有幾張郵票？"),
              QStringLiteral("(1)2張(2)6張(3)24張(4)12張")},
             "4", QStringLiteral("一打就是12張，跟幾元無關")),
        same(13,
             {QStringLiteral("30除以二分之一再加上10等於多少？"),
              QStringLiteral("(1)10(2)30(3)50(4)70")},
             "4", QStringLiteral("數學問題")),
        same(14,
             {QStringLiteral("阿三、阿九、阿六、阿七是四兄弟，"),
              QStringLiteral("晚上誰負責看門？(提示:台語)"),
              QStringLiteral("(1)阿三(2)阿九(3)阿六(4)阿七")},
             "2", QStringLiteral("阿九(阿狗)，九和狗同音(台語)")),
        same(15,
             {QStringLiteral("電腦裡哪一個程式最愛護螢火蟲？"),
              QStringLiteral("(1)防毒軟體(2)計算機(3)螢幕保護程式(4)繪圖軟體")},
             "3", QStringLiteral("螢(螢火蟲)幕保護程式")),
        same(16,
             {QStringLiteral("卡通小狗阿旺混進了十二生肖，哪一年最旺？"),
              QStringLiteral("(1)龍年(2)虎年(3)馬年(4)狗年")},
             "4", QStringLiteral("狗年最旺(汪)")),
        same(17,
             {QStringLiteral("車子的煞車壞了，該吃哪一牌的藥？"),
              QStringLiteral("(1)快跑牌(2)勇往牌(3)立停牌(4)一路發牌")},
             "3", QStringLiteral("立停(立刻停)牌")),
        same(18, {QStringLiteral("哪一種害蟲最不孝"), QStringLiteral("1.蜈蚣2.蝨子3.蜘蛛4.蟑螂")},
             "2", QStringLiteral("蝨子，因為殺母(台語)")),
        same(19,
             {QStringLiteral("鴿子最喜歡躲在哪裡？(猜一句歌詞)"),
              QStringLiteral("1.心中有首歌2.天上白雲飄3.門前小河流4.窗外雨不停")},
             "1", QStringLiteral("心中有首歌(鴿)")),
        same(20,
             {QStringLiteral("怎樣讓麻雀安靜下來？(猜一句成語)"),
              QStringLiteral("(1)雞飛狗跳(2)鴉雀無聲(3)鳥語花香(4)一石二鳥")},
             "2", QStringLiteral("鴉(壓)雀無聲")),
        same(21,
             {QStringLiteral("哪一種動物喝再多酒都說自己沒醉？(提示:一首台語歌)"),
              QStringLiteral("(1)猴子(2)青蛙(3)蝸牛(4)烏龜")},
             "3", QStringLiteral("蝸牛，蝸(我)沒醉")),
        differ(22,
               {QStringLiteral("你知道獅子、老虎、班馬，誰最愛亂買東西？(提示:台語)"),
                QStringLiteral("(1)獅子(2)老虎(3)班馬(4)山豹")},
               "3", QStringLiteral("因為牠是黑白馬(台語)"),
               QStringLiteral("斑馬，因為牠是黑白馬(台語)")),
        same(23,
             {QStringLiteral("哪一種水果最怕被人丟下？(提示:方若晴唱的〈不要離開我〉)"),
              QStringLiteral("(1)蘋果(2)梨子(3)香蕉(4)芭樂")},
             "2", QStringLiteral("梨(離)子，不要離開我")),
        same(24,
             {QStringLiteral("哪一種動物最會騙人？(提示:台語)"),
              QStringLiteral("(1)獅子(2)老虎(3)野狼(4)黑熊")},
             "2", QStringLiteral("老虎，最會虎(唬)人(台語)")),
        same(25,
             {QStringLiteral("一隻貓坐在窗邊看外面，"), QStringLiteral("請問離牠最近的是什麼？"),
              QStringLiteral("(1)牠的尾巴(2)窗戶(3)窗外的小鳥(4)牠的主人")},
             "1", QStringLiteral("尾巴長在牠身上，當然最近")),
        same(26,
             {QStringLiteral("阿公阿嬤的眼睛常常會出現哪一種甜點？(提示:台語)"),
              QStringLiteral("(1)豆花(2)紅豆湯(3)綠豆沙(4)花生湯")},
             "1", QStringLiteral("豆花(老花)(台語)")),
        same(27,
             {QStringLiteral("哪一種動物最容易滑倒？"), QStringLiteral("(1)貓(2)狗(3)老鼠(4)兔子")},
             "3", QStringLiteral("老鼠，因為有滑鼠(滑倒的鼠)")),
        same(28,
             {QStringLiteral("哪一個數字最勤勞？(一句俗語)"),
              QStringLiteral("(1)九(2)二(3)七(4)一")},
             "2", QStringLiteral("一不做二不休：二從來不休息")),
        same(29,
             {QStringLiteral("哪一個數字最懶惰？(一句俗語)"),
              QStringLiteral("(1)一(2)五(3)八(4)十")},
             "1", QStringLiteral("一不做二不休：一什麼都不做")),
        same(30,
             {QStringLiteral("哪兩個英文字母最有嚼勁？(提示:台語)"),
              QStringLiteral("(1)AA(2)BB(3)QQ(4)ZZ")},
             "3", QStringLiteral("QQ(khiū-khiū，有嚼勁)(台語)")),
        same(31,
             {QStringLiteral("一根火柴棒從醫院走出來，變成了什麼？"),
              QStringLiteral("(1)牙籤(2)筷子(3)棉花棒(4)冰棒")},
             "3", QStringLiteral("棉花棒，頭上包著紗布出院")),
        same(32,
             {QStringLiteral("精忠報國的岳飛，他的媽媽大家都叫她什麼？"),
              QStringLiteral("(1)伯母(2)岳母(3)孟母(4)乾媽")},
             "2", QStringLiteral("岳母刺字的岳母(可不是丈母娘)")),
        same(33,
             {QStringLiteral("零食廣告說「好吃到停不下來」，那它最像哪一種車？"),
              QStringLiteral("(1)公車(2)跑車(3)火車(4)煞車壞掉的車")},
             "4", QStringLiteral("煞車壞掉的車，一樣停不下來")),
        differ(34,
               {QStringLiteral("我們晴嵐工商位在哪一個鄉鎮？"),
                QStringLiteral("(1)雲溪鎮(2)銀杏鄉(3)青苔鎮(4)鹿鳴鄉")},
               "1", QStringLiteral("答對了！歡迎來雲溪鎮找我們玩"), kSchoolTease),
        differ(35,
               {QStringLiteral("晴嵐工商的校長是哪一位？"),
                QStringLiteral("(1)王大明(2)李文雄(3)陳志遠(4)林美玉")},
               "3", QStringLiteral("陳校長說：你很用功喔！"), kSchoolTease),
        differ(36,
               {QStringLiteral("晴嵐工商的校徽上畫的是什麼？"),
                QStringLiteral("(1)一隻老鷹(2)一棵松樹(3)一本書(4)一座山和一朵雲")},
               "4", QStringLiteral("山上飄著雲，晴嵐就是這麼有氣質！"),
               QStringLiteral("下次經過校門口，抬頭看看校徽吧")),
        differ(37,
               {QStringLiteral("晴嵐工商有哪些科？"),
                QStringLiteral("(1)資訊科、電子科(2)商業經營科、美工科"),
                QStringLiteral("(3)機械科、汽車修護科(4)以上皆是")},
               "4", QStringLiteral("全部都有，晴嵐工商樣樣通！"), kSchoolTease),
        differ(38,
               {QStringLiteral("晴嵐工商的資訊科辦公室在幾樓？"),
                QStringLiteral("(1)一樓(2)二樓(3)三樓(4)頂樓")},
               "3", QStringLiteral("三樓！爬樓梯順便運動一下"),
               QStringLiteral("自己爬上去看看就知道囉")),
        same(39,
             {QStringLiteral("童話故事裡哪一個女主角最專情？"),
              QStringLiteral("(1)灰姑娘(2)睡美人(3)愛麗絲(4)小紅帽")},
             "2", QStringLiteral("睡美人，睡了一百年只等王子一個")),
        differ(40,
               {QStringLiteral("童話故事裡哪一個女主角最風流??"),
                QStringLiteral("(1)愛麗絲(2)白雪公主(3)小紅帽(4)美人魚")},
               "2", QStringLiteral("因為他與七個小矮人..."),
               QStringLiteral("白雪公主與七個小矮人")),
        same(41,
             {QStringLiteral("遠足那天，哪一牌的零食最先把包包背好？"),
              QStringLiteral("(1)阿福仙貝(2)大嘴洋芋片(3)金牌蘇打餅(4)脆脆玉米棒")},
             "1", QStringLiteral("仙貝(先背)")),
        same(42,
             {QStringLiteral("哪一種雞跑得最快？(提示:速食店有賣)"),
              QStringLiteral("(1)火雞(2)烏骨雞(3)土雞(4)雞塊")},
             "4", QStringLiteral("雞塊(快)")),
        same(43,
             {QStringLiteral("三國時代誰跑得最快？(一句俗語)"),
              QStringLiteral("(1)劉備(2)關羽(3)張飛(4)曹操")},
             "4", QStringLiteral("說曹操，曹操就到")),
        same(44,
             {QStringLiteral("哪兩種兵器湊在一起就是藍色？(提示:一種深藍色)"),
              QStringLiteral("(1)大刀和盾牌(2)藏刀和長槍(3)弓和箭(4)斧頭和鐵鎚")},
             "2", QStringLiteral("藏刀加長槍(青)，就是藏青色")),
        same(45,
             {QStringLiteral("爸爸最怕女兒把誰請進家門？(猜一句成語)"),
              QStringLiteral("(1)開門見山(2)請君入甕(3)引狼入室(4)閉門造車")},
             "3", QStringLiteral("引狼(郎)入室")),
        same(46,
             {QStringLiteral("什麼樣的人可以親？(猜一句成語)"),
              QStringLiteral("(1)和藹可親(2)六親不認(3)大義滅親(4)舉目無親")},
             "1", QStringLiteral("和藹可親(可以親)")),
        same(47,
             {QStringLiteral("考生感冒了，吃哪一牌的感冒藥最吉利？"),
              QStringLiteral("(1)快好牌(2)鼻過牌(3)喉寧牌(4)咳停牌")},
             "2", QStringLiteral("鼻過(必過)牌")),
        same(48,
             {QStringLiteral("晚上一抬頭，就能看到哪一位明星？(提示:一句唐詩)"),
              QStringLiteral("(1)李星星(2)張太陽(3)陳白雲(4)王明月")},
             "4", QStringLiteral("舉頭望(王)明月")),
        same(49,
             {QStringLiteral("演唱會票價1000元，歌手巴哲和吳哲同台，門票要多少錢？"),
              QStringLiteral("(1)1300元(2)1000元(3)500元(4)400元")},
             "4", QStringLiteral("巴哲(八折)再吳哲(五折)，只要400元")),
        same(50,
             {QStringLiteral("小寶寶穿的哪一種褲子，名字裡藏著一個英文字母？"),
              QStringLiteral("(1)A(2)K(3)S(4)T")},
             "2", QStringLiteral("K(開)襠褲")),
        same(51,
             {QStringLiteral("想減肥的人，最該找哪一家保險公司？"),
              QStringLiteral("(1)仁壽保險(2)長福保險(3)安康保險(4)金鼎保險")},
             "1", QStringLiteral("仁壽(人瘦)保險")),
        same(52,
             {QStringLiteral("有一隻雞每天待在陽台轉圈圈，"),
              QStringLiteral("最愛幫人把衣服洗乾淨(猜一種家電)"),
              QStringLiteral("(1)洗衣機(2)電風扇(3)冰箱(4)吹風機")},
             "1", QStringLiteral("洗衣機(雞)")),
        same(53,
             {QStringLiteral("哪一牌的泡麵吃起來最不甘願？"),
              QStringLiteral("(1)好吃牌(2)真香牌(3)麵強牌(4)大碗牌")},
             "3", QStringLiteral("麵(勉)強牌")),
        same(54,
             {QStringLiteral("哪一個數字的海裡，住的熊都是好兄弟？(一句俗語)"),
              QStringLiteral("(1)一(2)二(3)三(4)四")},
             "4", QStringLiteral("四海之內皆兄(熊)弟")),
    };
}

// Player two's bank, entries 1 to 32: bank 1's first seven, then bank 1's
// 9th to 33rd (bank 1's 8th is left out; its twin, the 29th, stays), with
// five entries changed, each written out here whole.
inline std::vector<RiddleTexts> bankTwoTexts()
{
    // Bank two is derived from this list, so bank one must have at least 33 entries; with fewer,
    // the at() in the loop throws std::out_of_range.
    const std::vector<RiddleTexts> one = bankOneTexts();
    std::vector<RiddleTexts> two;
    // Counts in bank two's numbers: 7 entries from the start of bank one and 25 more, its 9th to
    // 33rd, make 32.
    for (int number = 1; number <= 32; ++number) {
        // Turns a number of bank two into an index of bank one. Number 7 gives 7 - 1 = index 6,
        // bank one's 7th entry; number 8 gives 9 - 1 = index 8, its 9th, which skips the 8th at
        // index 7; number 32 gives index 32, its 33rd.
        RiddleTexts copy = one.at(std::size_t(number <= 7 ? number : number + 1) - 1);
        // The copy still carries bank one's number, which is one too high from the 8th entry on:
        // bank one's 9th would otherwise stay 9 here.
        copy.number = number;
        // Appending in order puts each entry at index number - 1, which the changes below depend
        // on. They use bank two's numbers, so from 8 on each is one less than in bank one.
        two.push_back(copy);
    }
    // The April Fools' Day giveaway takes every code from player two.
    two[4 - 1].answerCodes = QStringList{QStringLiteral("1"), QStringLiteral("2"),
                                         QStringLiteral("3"), QStringLiteral("4")};
    // Only the second choice differs from bank one, 甜椒 in place of 青椒. The assignment replaces the
    // whole list, so the unchanged lines have to be repeated; the code "3" and the verdict stay as
    // copied.
    two[5 - 1].promptLines = {QStringLiteral("香蕉摔下樓後會變成什麼?"),
                              QStringLiteral("(蔬果類的蔬菜)"),
                              QStringLiteral("(1)辣椒(2)甜椒(3)茄子(4)小黃瓜")};
    // Bank one's 18th entry, with its choices numbered in brackets. The code "2" still points to
    // the same choice, so nothing else changes.
    two[17 - 1].promptLines = {QStringLiteral("哪一種害蟲最不孝"),
                               QStringLiteral("(1)蜈蚣(2)蝨子(3)蜘蛛(4)蟑螂")};
    // Bank one's 19th entry, changed in the same way as the one before it; its code stays "1".
    two[18 - 1].promptLines = {
        QStringLiteral("鴿子最喜歡躲在哪裡？(猜一句歌詞)"),
        QStringLiteral("(1)心中有首歌(2)天上白雲飄(3)門前小河流(4)窗外雨不停")};
    // Bank one's 22nd entry, the only one among those copied that differ() made. This text equals
    // the wrong verdict it already carries, so in bank two every entry says the same after a right
    // and a wrong reply.
    two[21 - 1].right = QStringLiteral("斑馬，因為牠是黑白馬(台語)");
    return two;
}

} // namespace testing
