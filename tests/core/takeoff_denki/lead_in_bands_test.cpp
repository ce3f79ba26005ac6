// The office's buried lead-in to an outdoor cubicle: above 6,800 m2 its hand holes and the
// multiplier of its length are Ceil(F / 6) for F storeys (below and above ground), so they step at
// 7 and 13 storeys; at 6,800 m2 and below both are 1.
#include <gtest/gtest.h>

#include <string>

#include "core/model/project.h"
#include "core/takeoff/denki_takeoff_a.h"

using namespace ravelo;

TEST(OfficeLeadInBands, HandHolesByAreaAndStoreys) {
    struct Case {
        const char* area;
        const char* above;
        const char* below;
        int count;
    } cases[] = {
        {"6800", "12", "1", 1},   // not above 6,800 m2
        {"6801", "6", "0", 1},    // six storeys
        {"6801", "6", "1", 2},    // seven
        {"6801", "12", "0", 2},   // twelve
        {"6801", "12", "1", 3},   // thirteen
        {"30999", "15", "1", 3},  // the largest office step ① accepts
    };
    for (const Case& c : cases) {
        Project p;
        p.outline.CmB_yoto = UseJimusho;
        p.outline.Et_ChoHen = "34";
        p.outline.Et_noki = "26";
        p.outline.Et_HoMen = c.area;
        p.outline.Et_Ukai = c.above;
        p.outline.Et_Gkai = c.below;
        p.DenkiRec.QBUmu = 1;
        p.DenkiRec.QBBasyo = 0;  // outdoors
        p.DenkiRec.QBm = 12;
        p.MutiMOGrid54.setRowCount(11);
        p.MutiMOGrid55.setRowCount(1);
        CalcKansenSuJim(p);
        const std::string what =
            std::string(c.area) + " m2, " + c.above + " + " + c.below + " storeys: ";
        EXPECT_EQ(p.SuryoTbl[40][10], 12) << what << "buried length";
        EXPECT_EQ(p.SuryoTbl[40][8], c.count) << what << "hand holes";
        EXPECT_EQ(p.SuryoTbl[40][11], c.count) << what << "length multiplier";
    }
}
