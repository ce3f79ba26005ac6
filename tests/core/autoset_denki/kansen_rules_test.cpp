#include "core/autoset/kansen_rules.h"

#include <gtest/gtest.h>

using namespace ravelo;

TEST(KansenRules, DemandFactorTable) {
    // Not all-electric: the polynomial between 6 and 26 dwellings, steps above.
    const int poly[] = {91, 84, 78, 74, 70, 67, 64, 62, 60, 59, 58,
                        57, 56, 55, 54, 54, 53, 52, 51, 50, 50};
    for (int n = 6; n <= 26; ++n) EXPECT_EQ(GetJuyoRitsu(n, 0), poly[n - 6]) << n;
    struct Case {
        int n, all, expect;
    };
    const Case cases[] = {{0, 0, 100}, {5, 0, 100},  {27, 0, 50}, {28, 0, 50}, {29, 0, 49},
                          {31, 0, 49}, {32, 0, 48},  {34, 0, 48}, {35, 0, 47}, {39, 0, 47},
                          {40, 0, 46}, {500, 0, 46}, {-1, 0, 46}, {0, 1, 0},   {1, 1, 100},
                          {2, 1, 90},  {3, 1, 80},   {4, 1, 70},  {5, 1, 60},  {6, 1, 50},
                          {10, 1, 50}, {11, 1, 48},  {20, 1, 48}, {21, 1, 46}, {-3, 1, 46}};
    for (const auto& c : cases)
        EXPECT_EQ(GetJuyoRitsu(c.n, c.all), c.expect) << c.n << "/" << c.all;
}

TEST(KansenRules, BreakerFrames) {
    EXPECT_EQ(GetKaiheiki(1), "");
    EXPECT_EQ(GetKaiheiki(1, "keep"), "keep");
    EXPECT_EQ(GetKaiheiki(2), "100AF");
    EXPECT_EQ(GetKaiheiki(100), "100AF");
    EXPECT_EQ(GetKaiheiki(101), "225AF");
    EXPECT_EQ(GetKaiheiki(225), "225AF");
    EXPECT_EQ(GetKaiheiki(226), "400AF");
    EXPECT_EQ(GetKaiheiki(400), "400AF");
    EXPECT_EQ(GetKaiheiki(401), "600AF");
    EXPECT_EQ(GetKaiheiki(600), "600AF");
    EXPECT_EQ(GetKaiheiki(601), "600AF超");
}

TEST(KansenRules, AllowedDropBandEdges) {
    struct Case {
        int L, kind, expect;
    };
    const Case cases[] = {{0, 0, 2},   {60, 0, 2},  {61, 0, 3},  {120, 0, 3}, {121, 0, 4},
                          {200, 0, 4}, {201, 0, 5}, {60, 2, 2},  {61, 2, 3},  {201, 2, 3},
                          {60, 9, 3},  {61, 9, 5},  {200, 9, 6}, {201, 9, 7}, {-1, 0, 5},
                          {-1, 9, 7},  {60, 1, 2},  {61, 4, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(GetKokaRitsu(c.L, c.kind), c.expect) << c.L << "/" << c.kind;
}

TEST(KansenRules, StartIndex) {
    struct Case {
        int I, expect;
    };
    const Case cases[] = {{0, 0},   {79, 0},  {80, 1},  {105, 1}, {106, 2}, {145, 2}, {146, 3},
                          {195, 3}, {196, 4}, {265, 4}, {266, 5}, {380, 5}, {381, 6}, {465, 6},
                          {466, 7}, {535, 7}, {536, 8}, {635, 8}, {636, 8}};
    for (const auto& c : cases) EXPECT_EQ(KansenStartIndex(c.I), c.expect) << c.I;
}

TEST(KansenRules, SinglePhaseSizingByDrop) {
    // 140 A over 60 m with 2 %: start index 2 (38 mm2): 17.8*60*140/1000/37.16 = 4.02 -> 60: 2.50
    // -> 100: 1.48 < 2.
    EXPECT_EQ(SelKansenSize1(60, 140, 2, KansenStartIndex(140)), 100);
    // Zero length or current: the start size is the result.
    EXPECT_EQ(SelKansenSize1(0, 140, 2, 2), 38);
    EXPECT_EQ(SelKansenSize1(100, 0, 2, 0), 14);
    // Nothing small enough: 325.
    EXPECT_EQ(SelKansenSize1(1000, 600, 2, 8), 325);
    // The comparison is strict: a drop of 0 against an allowed 0 % never fits.
    EXPECT_EQ(SelKansenSize1(0, 100, 0, 0), 325);
    EXPECT_EQ(SelKansenSize3(0, 100, 0, 30.8L, 0), 325);
}

TEST(KansenRules, ThreePhaseAndLiftSizing) {
    // 100 A over 50 m, 4 V: 30.8*50*100/1000/37.16 = 4.14 -> 60 mm2 gives 2.58.
    EXPECT_EQ(SelKansenSize3(50, 100, 4, 30.8L, KansenStartIndex(100)), 60);
    // Lifts: 60 A whose drop needs only 14 mm2 gets 22 mm2 (section raised to 20).
    const int s60 = KansenStartIndex(60);
    const int size60 = SelKansenSize3(5, 60, 4, 34.2L, s60);
    EXPECT_EQ(size60, 14);
    EXPECT_EQ(SelELVSize(5, 60, 4, s60, size60), 22);
    // 80 A: section raised to 30 -> 38 mm2.
    const int s80 = KansenStartIndex(80);
    EXPECT_EQ(SelELVSize(5, 80, 4, s80, SelKansenSize3(5, 80, 4, 34.2L, s80)), 38);
    // 40 A stays with its computed section: Ceil(34.2*5*40/1000/4*1.097) = 2 -> 14 mm2.
    EXPECT_EQ(SelELVSize(5, 40, 4, 0, 14), 14);
    // A section of 325 or more keeps the drop sizing.
    EXPECT_EQ(SelELVSize(2000, 600, 4, 8, 325), 325);
    // No allowed drop: the drop sizing stays (no division by zero).
    EXPECT_EQ(SelELVSize(50, 60, 0, 0, 60), 60);
}

// The section raise of lifts at its edges: A = Ceil(34.2 x 24 x 60 / 1000 / 4 x 1.097) = 14 is
// raised to 20 (22 mm2); 50 A is not above 50 and keeps A = 12 (14 mm2).
TEST(KansenRules, LiftSectionRaiseAtItsEdges) {
    EXPECT_EQ(SelELVSize(24, 60, 4, 0, 14), 22);
    EXPECT_EQ(SelELVSize(24, 50, 4, 0, 14), 14);
}

TEST(KansenRules, BranchSplit) {
    struct Case {
        int I, branches, start;
    };
    const Case cases[] = {{0, 1, 0},    {535, 1, 7},  {536, 2, 5},  {760, 2, 5},  {761, 2, 6},
                          {930, 2, 6},  {931, 2, 7},  {1070, 2, 7}, {1071, 3, 6}, {1390, 3, 6},
                          {1391, 3, 7}, {1600, 3, 7}, {1601, 3, 7}, {2000, 4, 7}, {-5, 1, 0}};
    for (const auto& c : cases) {
        const KeitoSplit k = SplitKeito(c.I);
        EXPECT_EQ(k.branches, c.branches) << c.I;
        EXPECT_EQ(k.start, c.start) << c.I;
    }
}

TEST(KansenRules, KindFromName) {
    EXPECT_EQ(GetKansenKind("L1"), KansenLight);
    EXPECT_EQ(GetKansenKind("L12"), KansenLight);
    EXPECT_EQ(GetKansenKind("L共用"), KansenCommon);
    EXPECT_EQ(GetKansenKind("ELV"), KansenElv);
    EXPECT_EQ(GetKansenKind("動力"), KansenPower);
    EXPECT_EQ(GetKansenKind("消火P"), KansenPower);
    EXPECT_EQ(GetKansenKind("空調3"), KansenPower);
    EXPECT_EQ(GetKansenKind(""), KansenPower);
}

TEST(KansenRules, RowCableSize) {
    EXPECT_EQ(GetCableSize(KansenLight, 140, 60, 2), 100);
    EXPECT_EQ(GetCableSize(KansenPower, 100, 50, 2), 60);
    EXPECT_EQ(GetCableSize(KansenElv, 60, 5, 2), 22);
    EXPECT_EQ(GetCableSize(KansenLight, 140, 60, 0), 0);
    EXPECT_EQ(GetCableSize(0, 140, 60, 2), 0);
}

// Up to 635 A a feeder is one cable; above, it is split as SplitKeito splits an office feeder,
// each branch carrying Ceil(I / branches), and a row's cable is the size of one branch.
TEST(KansenRules, FeedersBeyondTheLargestCableAreSplit) {
    struct Case {
        int I, branches, start, current;
    };
    const Case cases[] = {{0, 1, 0, 0},      {535, 1, 7, 535},  {536, 1, 8, 536},
                          {635, 1, 8, 635},  {636, 2, 5, 318},  {775, 2, 6, 388},
                          {1223, 3, 6, 408}, {1601, 3, 7, 534}, {3609, 7, 7, 516}};
    for (const auto& c : cases) {
        const FeederSplit f = SplitFeeder(c.I);
        EXPECT_EQ(f.branches, c.branches) << c.I;
        EXPECT_EQ(f.start, c.start) << c.I;
        EXPECT_EQ(f.current, c.current) << c.I;
    }
    EXPECT_EQ(feederCurrentText(388, 2), "388×2");
    EXPECT_EQ(feederCurrentText(635, 1), "635");
    // 636 A over 10 m at 3 %: two branches of 318 A from 150 mm2 (17.8 x 10 x 318 / 1000 / 153.7
    // = 0.37), where one cable was 325 mm2.
    EXPECT_EQ(GetCableSize(KansenLight, 636, 10, 3), 150);
    // 775 A of power over 20 m at 2 % (4 V): two branches of 388 A from 200 mm2.
    EXPECT_EQ(GetCableSize(KansenPower, 775, 20, 2), 200);
}

// Three-phase rows take the drop constant of their kind, 34.2 for lifts and 30.8 otherwise, on
// lengths where the two give different sizes (2 % of 200 V allowed).
TEST(KansenRules, RowCableSizeTakesTheKindsDropConstant) {
    // 100 A over 27 m from 22 mm2: 30.8 x 2.7 / 21.99 = 3.78 < 4; 34.2 would give 4.20.
    EXPECT_EQ(GetCableSize(KansenPower, 100, 27, 2), 22);
    // A lift of 500 A over 60 m from 250 mm2: 34.2 x 30 / 253.5 = 4.05, so 325 mm2 (30.8 gives
    // 3.65 and 250 mm2); its section Ceil(256.5 x 1.7) = 437 keeps the drop sizing.
    EXPECT_EQ(GetCableSize(KansenElv, 500, 60, 2), 325);
}

TEST(KansenRules, ShownDrop) {
    // 17.8 x 50 x 100 / 1000 / 37.16 = 2.395
    EXPECT_EQ(FeederDropText(KansenLight, 100, 50, 38, 0), "2.4");
    // 30.8 x 50 x 100 / 1000 / 37.16 / 2 = 2.072
    EXPECT_EQ(FeederDropText(KansenPower, 100, 50, 38, 0), "2.1");
    // 34.2 x 50 x 100 x 0.944 / 1000 / 37.16 / 2 = 2.172
    EXPECT_EQ(FeederDropText(KansenElv, 100, 50, 38, 0), "2.2");
    // 17.8 x 50 x 100 / 1000 / 8.04 = 11.070
    EXPECT_EQ(FeederDropText(KansenLight, 100, 50, 8, 0), "11.1");
    // The reduction shortens the length, never below 3 m: 17.8 x 49 x 100 / 1000 / 37.16 = 2.347,
    // 17.8 x 3 x 100 / 1000 / 37.16 = 0.144.
    EXPECT_EQ(FeederDropText(KansenLight, 100, 60, 38, 11), "2.3");
    EXPECT_EQ(FeederDropText(KansenLight, 100, 1, 38, 0), "0.1");
    EXPECT_EQ(FeederDropText(KansenLight, 100, 50, 0, 0), "0.0");
    EXPECT_EQ(FeederDropText(KansenLight, 100, 50, 40, 0), "0.0");
    EXPECT_EQ(FeederDropText(7, 100, 50, 38, 0), "0.0");
}
