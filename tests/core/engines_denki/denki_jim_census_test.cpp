// The failure census of the whole office electrical run on an empty material master: the sample
// office project with every section switched on (LAN in its floor-outlet variant) reports, in run
// order, a failure for every master look-up it makes, and that order is the look-up order of each
// section, from the title to the grand total.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/autoset/autoset.h"
#include "core/engines/uchi_denki_jim.h"
#include "core/tables/data_module.h"
#include "core/ui/user_interface.h"
#include "tests/core/engines_denki/denki_test_support.h"

namespace ravelo::test {
namespace {

// One look-up of a section's order: the codes it can take (empty: a code read from a quantity cell,
// any code).
using Entry = std::vector<int>;
using Order = std::vector<Entry>;

void codes(Order& o, std::initializer_list<int> cs) {
    for (int c : cs) o.push_back({c});
}
void range(Order& o, int from, int to) {
    for (int c = from; c <= to; ++c) o.push_back({c});
}
void cells(Order& o, int n) {
    for (int i = 0; i < n; ++i) o.push_back({});
}

// The look-ups of every section in the order the run makes them when all their rows are written.
Order runOrder() {
    Order o;
    codes(o, {6200});
    // 6210 service entrance
    codes(o, {6210});
    cells(o, 2);
    codes(o, {6675, 6861});
    cells(o, 5);
    codes(o, {7031});
    cells(o, 1);
    codes(o, {6991, 7041, 7051, 7209, 6606, 8053, 8054, 8001, 8011, 8021, 6634, 6616, 6618, 6620,
              6630, 6640, 6641, 6645, 6210});
    // 6220 receiving and transformers (indoor or outdoor cubicle, oil or moulded transformers)
    codes(o, {6220});
    for (int c : {8181, 8182, 8183, 8191, 8192, 8193, 8201, 8202, 8203, 8204})
        o.push_back({c, c + 30});
    for (int c : {8251, 8252, 8253, 8254, 8255, 8256, 8261, 8262, 8263, 8264, 8265, 8266, 8267})
        o.push_back({c, c + 20});
    range(o, 8301, 8309);
    range(o, 8321, 8329);
    codes(o, {6673, 6677, 6678, 7082, 7091, 6606, 6634, 6635, 6636, 6637, 6617, 6618, 8240, 8241,
              8242, 6640, 6641, 6645, 6220});
    // 6240 trunk feeders (the breaker set of a building without receiving equipment)
    codes(o, {6240});
    for (int c = 8361; c <= 8365; ++c) o.push_back({c, c + 10});
    range(o, 6711, 6719);
    range(o, 6824, 6833);
    codes(o, {6673, 6675, 6676, 6677, 6604});
    range(o, 7003, 7007);
    codes(o, {7011, 6988, 6989, 6990, 6991, 7103, 7106, 7107, 7111, 6606, 7151, 7153, 7155, 7156,
              7161, 7182, 7141, 7142, 7143, 8053, 6616, 6618, 6620, 6630, 6640, 6641, 6645, 6240});
    // 6260 power: two bundles (parts, caption, lines), then the rows
    codes(o, {6260, 8432, 8433, 8434, 8435, 8437, 8438, 8439, 8441, 8442, 8443, 8431, 8432, 8433,
              8434, 8435, 8437, 8438, 8439, 8452, 8453, 8454, 8455, 8451, 8452, 8453, 8454, 8455});
    cells(o, 1);
    codes(o, {8461, 8462, 8463, 6813});
    range(o, 6794, 6800);
    range(o, 6823, 6829);
    codes(o, {6862, 6863, 6864, 6673, 6674, 6675, 6676, 6604});
    range(o, 7002, 7007);
    codes(o, {7011, 7101, 7103, 7106, 7111, 6606, 8053, 6616, 6618, 6620, 6630, 6640, 6641, 6645,
              6260});
    // 6270 lighting and outlet wiring
    codes(o, {6270});
    range(o, 8470, 8478);
    range(o, 8390, 8396);
    range(o, 8400, 8408);
    codes(o, {6672, 6701, 6702, 6706, 6792, 6793, 6794, 6604, 7061, 7062, 7071, 7101, 7111, 7251,
              7250, 7252, 6606, 7261, 7267});
    cells(o, 1);
    codes(o, {6616, 6618, 6620, 6630, 6640, 6641, 6645, 6270});
    // 6280 light fixtures (the fixtures come from the catalogue)
    codes(o, {6280, 6609, 6581, 6580, 6617, 6618, 6630, 6640, 6641, 6645, 6280});
    // 6300 telephone conduits
    codes(o, {6300});
    range(o, 8501, 8506);
    cells(o, 1);
    codes(o, {6674});
    range(o, 7001, 7005);
    codes(o, {7011, 7061, 7062, 7071, 7101, 7103, 7111, 7251, 7250, 6606, 7273});
    cells(o, 1);
    codes(o, {6948, 6636, 8055, 6616, 6618, 6620, 6620, 6630, 6640, 6641, 6645, 6300});
    // 6320 TV reception
    codes(o, {6320, 7401, 7405});
    o.push_back({7411, 7412});
    codes(o, {7383});
    o.push_back({7391, 7392});
    codes(o, {7381});
    o.push_back({7391, 7392});
    codes(o, {7421, 7422, 7423, 7428, 7430, 7431, 7432, 7434, 7426, 7274, 6622, 8511, 8512, 6941,
              6942, 7061, 7062, 7063, 7071, 7251, 6606, 6616, 6618, 6630, 6640, 6641, 6645, 6320});
    // 6330 intercom: labour add-ons before their rows
    codes(o, {6330, 8520});
    cells(o, 1);
    codes(o, {8530});
    cells(o, 5);
    codes(o, {8570});
    cells(o, 1);
    codes(o, {8570});
    cells(o, 3);
    codes(o, {6622, 6901, 6902, 6871, 7061, 7062, 7071, 7251, 7253, 6606, 6616, 6618, 6630, 6640,
              6641, 6645, 6330});
    // 6370 automatic fire alarm
    codes(o, {6370});
    cells(o, 1);
    codes(o, {7481, 7491});
    o.push_back({7451, 7441});
    codes(o, {7452});
    o.push_back({7455, 7445});
    o.push_back({7456, 7446});
    codes(o, {7472, 7478, 6622, 6911, 6914, 6915, 6916, 6917, 7081, 7091, 7002, 7003,
              7004, 7011, 7251, 6606, 6616, 6618, 6630, 6640, 6641, 6645, 6370});
    // 6390 emergency alarm
    codes(o, {6390});
    cells(o, 2);
    codes(o, {6622, 6911, 6914, 6915, 7081, 7091, 7002, 7003, 7011, 7251, 6606, 6616, 6618, 6630,
              6640, 6641, 6645, 6390});
    // 6410 lightning protection
    codes(o, {6410, 8601});
    cells(o, 5);
    codes(o, {8657, 8641, 7043, 7051, 8642, 8643, 8644, 8645, 8648, 8654,
              8650, 8652, 8653, 6616, 6618, 6630, 6640, 6641, 6645, 6410});
    // 6440 LAN wiring, variant B
    codes(o, {6440, 6936, 7277});
    cells(o, 1);
    codes(o, {7062, 7063, 7071, 7251, 7250, 6606, 6616, 6618, 6630, 6640, 6641, 6645, 6440});
    // the grand total
    codes(o, {6647});
    return o;
}

// Whether `seen` is `order` with some look-ups left out (rows not written), nothing added or moved.
bool inOrder(const std::vector<int>& seen, const Order& order) {
    std::size_t j = 0;
    auto matches = [](const Entry& e, int code) {
        return e.empty() || std::find(e.begin(), e.end(), code) != e.end();
    };
    // The earliest match is the best one for a subsequence, so one pass decides.
    for (int code : seen) {
        while (j < order.size() && !matches(order[j], code)) ++j;
        if (j == order.size()) return false;
        ++j;
    }
    return true;
}

TEST(UchiDenkiJimRun, EmptyMasterCensusOfTheWholeRunInLookUpOrder) {
    SampleOffice s;
    auto& [root, ui, dm, p] = s;
    TDenkiRec& d = p.DenkiRec;
    d.QBUmu = 1;
    d.CkKansen = d.CkDou = d.CkDento = d.CkLight = d.CkTel = d.CkTV = d.CkIhone = d.CkKasai =
        d.CkKeiho = d.CkHirai = d.CkLAN = true;
    d.TelCon = 1;
    d.OAVis = false;
    d.LANsu1 = d.LANsu2 = 12;

    const UchiDenkiResult r = BuildUchiDenkiJim(
        p, [](std::int32_t) { return std::optional<MasterRecord>(); }, GetEGazoDataJim(dm), "s",
        nullptr, ui);
    std::vector<int> seen;
    for (const auto& f : r.failures) {
        ASSERT_EQ(f.rfind("材料ﾌｧｲﾙ Code= ", 0), 0u) << f;  // the catalogue answers every fixture
        const auto a = f.find("Code= ") + 6;
        seen.push_back(std::stoi(f.substr(a, f.find(' ', a) - a)));
    }
    std::string list;
    for (int c : seen) list += std::to_string(c) + " ";
    EXPECT_TRUE(inOrder(seen, runOrder())) << list;
    // Every section ran: its code is reported at its heading and at its total.
    for (int section :
         {6210, 6220, 6240, 6260, 6270, 6280, 6300, 6320, 6330, 6370, 6390, 6410, 6440})
        EXPECT_EQ(std::count(seen.begin(), seen.end(), section), 2) << section << ": " << list;
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), 6200);
    EXPECT_EQ(seen.back(), 6647);
    // The census of the sample, checked against the order above row by row (one line a section).
    const std::vector<int> sample{
        6200, 6210, 8064, 6675, 6861, 6752, 6772, 7028, 7031, 6988, 6991, 7041, 7051, 8053, 8054,
        8021, 6634, 6616, 6618, 6620, 6630, 6640, 6641, 6645, 6210, 6220, 8211, 8212, 8221, 8232,
        8251, 8253, 8264, 8306, 8326, 6673, 6677, 6678, 7082, 6634, 6635, 6636, 6637, 6617, 6618,
        8240, 8241, 8242, 6640, 6641, 6645, 6220, 6240, 6712, 6713, 6714, 6673, 6675, 7004, 7006,
        7153, 7141, 6616, 6618, 6630, 6640, 6641, 6645, 6240, 6260, 8432, 8433, 8431, 8432, 8433,
        8452, 8451, 8452, 8383, 8462, 6813, 6795, 6863, 6673, 7002, 7003, 6616, 6618, 6630, 6640,
        6641, 6645, 6260, 6270, 8474, 8390, 8391, 6672, 6701, 6702, 6792, 6793, 6794, 7061, 7101,
        7251, 7250, 7261, 7267, 7302, 6616, 6618, 6620, 6630, 6640, 6641, 6645, 6270, 6280, 6609,
        6581, 6580, 6617, 6618, 6630, 6640, 6641, 6645, 6280, 6300, 8502, 8496, 6674, 7003, 7004,
        7061, 7062, 7103, 7251, 7250, 7273, 7306, 6948, 6636, 8055, 6616, 6618, 6620, 6630, 6640,
        6641, 6645, 6300, 6320, 7401, 7405, 7411, 7383, 7391, 7381, 7391, 7421, 7422, 7423, 7428,
        7434, 7426, 7274, 8511, 8512, 6941, 6942, 7061, 7062, 7063, 7251, 6616, 6618, 6630, 6640,
        6641, 6645, 6320, 6330, 8520, 8522, 8551, 8570, 8571, 8526, 6901, 6902, 7062, 7251, 6616,
        6618, 6630, 6640, 6641, 6645, 6330, 6370, 7512, 7491, 7441, 7452, 7445, 7446, 7472, 6911,
        6914, 6915, 7081, 7002, 7003, 7251, 6616, 6618, 6630, 6640, 6641, 6645, 6370, 6390, 7544,
        7552, 6914, 6915, 7002, 7003, 6616, 6618, 6630, 6640, 6641, 6645, 6390, 6410, 8601, 8618,
        8632, 8657, 8641, 7043, 8642, 8644, 8645, 8648, 8654, 8650, 8652, 8653, 6616, 6618, 6630,
        6640, 6641, 6645, 6410, 6440, 6936, 7309, 7062, 7250, 6616, 6618, 6630, 6640, 6641, 6645,
        6440, 6647,
    };
    EXPECT_EQ(seen, sample) << list;
}

}  // namespace
}  // namespace ravelo::test
