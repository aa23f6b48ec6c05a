/*
 * Checks the English language file in the source tree, as LangTexts serves it after loading rather
 * than as raw lines: the file must exist, a few fixed indexes and every index in UsedIndexes must
 * hold a non-blank text, and texts shown with a name between them must carry line breaks at the
 * join. Each test loads the file afresh through loadEnglish, so no test depends on another's
 * state. A text equal to "0" is treated as missing throughout.
 */
#include "core/LangTexts.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace
{
// Every text index the program uses, taken once from the list of uses of the language table.
// clang-format off
constexpr int UsedIndexes[] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 13, 14, 15, 16, 17, 18, 23, 24, 29, 34, 35, 36, 37, 38, 39, 40, 41,
    42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 71, 72, 73, 74, 75,
    77, 78, 79, 80, 81, 82, 83, 84, 85, 88, 100, 101, 102, 103, 104, 105, 106, 107, 108, 110, 111, 112,
    113, 114, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132, 135, 136,
    137, 138, 150, 151, 152, 153, 154, 155, 156, 157, 158, 160, 170, 171, 172, 173, 174, 175, 176, 177,
    178, 179, 198, 199, 200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215,
    216, 217, 218, 219, 220, 221, 222, 223, 224, 226, 227, 228, 229, 230, 231, 232, 233, 234, 242, 243,
    244, 245, 246, 247, 248, 249, 250, 251, 252, 253, 254, 255, 256, 257, 258, 259, 260, 261, 262, 263,
    264, 265, 266, 267, 268, 269, 270, 271, 272, 273, 274, 275, 276, 277, 278, 279, 280, 281, 282, 283,
    284, 285, 286, 287, 288, 289, 290, 291, 292, 293, 294, 295, 296, 297, 298, 299, 300, 301, 302, 303,
    304, 305, 307, 308, 309, 310, 311, 312, 313, 314, 315, 316, 317, 318, 319, 320, 321, 322, 323, 324,
    325, 326, 327, 328, 329, 330, 331, 332, 333, 334, 335, 336, 337, 338, 339, 340, 341, 342, 343, 344,
    345, 346, 347, 348, 349, 350, 351, 352, 353, 354, 355, 360, 361, 362, 363, 364, 365, 368, 369, 370,
    380, 381, 382, 383, 384, 385, 386, 387, 388, 389, 390, 391, 392, 393, 394, 395, 396, 397, 400, 401,
    402, 403, 404, 405, 406, 407, 408, 409, 410, 411, 412, 413, 414, 415, 417, 419, 420, 430, 431, 432,
    433, 434, 435, 436, 437, 438, 439, 440, 441, 442, 443, 444, 445, 446, 447, 448, 450, 451, 452, 453,
    454, 455, 456, 457, 458, 459, 460, 461, 462, 463, 464, 465, 466, 467, 468, 469, 470, 471, 472, 473,
    474, 475, 476, 477, 478, 479, 480, 496, 497, 498, 499, 500, 501, 502, 503, 504, 520, 521, 522, 523,
    524, 525, 526, 527, 528, 529, 530, 539, 540, 541, 542, 546, 547, 548, 549, 550, 551, 552, 553, 554,
    555, 556, 557, 558, 559, 560, 561, 562, 600, 601, 602, 603, 604, 605, 607, 608, 609, 620, 621, 622,
    623, 630, 631, 632, 633, 634, 635, 636, 637, 638, 639, 640, 641, 642, 643, 644, 645, 646, 647, 650,
    670, 671, 672, 673, 674, 675, 676, 677, 678, 679, 680, 681, 682, 683, 684, 700, 701, 702, 703, 704,
    705, 706, 707, 708, 709, 710, 711, 712, 713, 714, 715, 716, 718, 719, 720, 721, 722, 723, 724, 725,
    726, 727, 728, 731, 732, 733, 736, 737, 738, 739, 740, 741, 742, 743, 744, 746, 747, 748, 749, 750,
    751, 752, 753, 754, 755, 756, 757, 758, 759, 760, 761, 762, 763, 764, 765, 766, 767, 768, 769, 770,
    771, 772, 773, 774, 775, 776, 777, 778, 779, 780, 781, 782, 783, 784, 785, 786, 787, 788, 789, 790,
    791, 792, 793, 794, 795, 796, 797, 798, 799, 800, 801, 812, 813, 814, 815, 816, 817, 818, 819, 820,
    821, 822, 870, 871, 872, 873, 874, 875, 876, 880, 881, 885, 886, 887, 890, 891, 892, 893, 894, 895, 896,
    900, 901, 902, 903, 904, 943, 944, 945,
};
// clang-format on

QString englishPath()
{
    // The path is resolved against SourceDir, so the checks follow the language file kept with the
    // sources.
    return QDir(SourceDir()).filePath(QStringLiteral("Lang/English.lng"));
}

LangTexts loadEnglish()
{
    LangTexts texts;
    // The bool that load returns is not checked here; a missing file is reported by FileIsShipped,
    // and the other tests then fail on their text checks.
    texts.load(englishPath());
    return texts;
}
} // namespace

TEST(EnglishTexts, FileIsShipped)
{
    EXPECT_TRUE(QFileInfo::exists(englishPath())) << englishPath().toStdString();
}

TEST(EnglishTexts, FixedRolesAreFilled)
{
    const LangTexts t = loadEnglish();
    // Index 0 is compared whole, so any change to its wording must be made here as well.
    EXPECT_EQ(t[0], QStringLiteral(":: Quorvex ::"));
    // Index 5 is not in this list, so only these six indexes are required to be filled.
    for (const int i : {1, 2, 3, 4, 6, 7}) {
        EXPECT_NE(t[i], QStringLiteral("0")) << "text " << i;
        EXPECT_FALSE(t[i].isEmpty()) << "text " << i;
    }
}

TEST(EnglishTexts, EveryUsedIndexHasAText)
{
    const LangTexts t = loadEnglish();
    // Only indexes listed in UsedIndexes are checked, so an index the program starts to read must
    // be added there or its text can vanish unnoticed.
    for (const int i : UsedIndexes) {
        EXPECT_NE(t[i], QStringLiteral("0")) << "text " << i << " is missing";
        // Trimming makes a text of spaces alone count as empty.
        EXPECT_FALSE(t[i].trimmed().isEmpty()) << "text " << i << " is empty";
    }
}

// These pairs are shown with a name placed between them and no space added, so the texts carry
// line breaks there (a value cannot end or begin with a space).
TEST(EnglishTexts, TextsJoinedWithoutSpacesBreakTheLine)
{
    const LangTexts t = loadEnglish();
    // For each pair {a, b}, text a must end with a line break and text b must begin with one. For
    // example, 721 ends with '\n' and 722 starts with '\n', so the name placed between them sits
    // on a line of its own.
    const int pairs[][2] = {{721, 722}, {342, 343}, {346, 347}, {348, 349}, {496, 497}, {498, 499}};
    for (const auto& p : pairs) {
        EXPECT_TRUE(t[p[0]].endsWith(QLatin1Char('\n'))) << "text " << p[0];
        EXPECT_TRUE(t[p[1]].startsWith(QLatin1Char('\n'))) << "text " << p[1];
    }
    // The preset question is the text, the name and "'?".
    EXPECT_TRUE(t[678].endsWith(QLatin1Char('\''))) << "text 678";
}
