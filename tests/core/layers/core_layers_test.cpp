// The folders of core form layers. A file includes headers of its own folder and of lower layers
// only: never a folder of its own layer, never one above. So the include graph between the
// folders has no cycle, and a folder can be read, built and tested with what lies below it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/core/support/data_root.h"

namespace fs = std::filesystem;

namespace {

// Lowest first. Text and numbers, the tables, the project model, the rules that the automatic
// setting and the take-off share, the automatic setting, the take-off, the step pages' models and
// the breakdown engines, and what is made of the breakdowns.
const std::vector<std::vector<std::string>> kLayers = {
    {"text", "ui", "files"},
    {"num", "app"},
    {"tables"},
    {"model"},
    {"rules", "pickers", "edit"},
    {"autoset"},
    {"takeoff"},
    {"pages", "engines", "projectfile"},
    {"outline"},
    {"breakdown"},
};

int layerOf(const std::string& folder) {
    for (std::size_t i = 0; i < kLayers.size(); ++i)
        for (const auto& f : kLayers[i])
            if (f == folder) return static_cast<int>(i);
    return -1;
}

struct FolderInclude {
    std::string where;  // "core/takeoff/kikai_takeoff.h:18"
    std::string from;   // folder of the including file
    std::string to;     // folder of the included header
};

// Every #include "core/<folder>/..." of a source under `core` that names another folder.
std::vector<FolderInclude> folderIncludes(const fs::path& core) {
    static const std::regex include(R"(^\s*#\s*include\s*"core/([^/"]+)/)");
    std::vector<FolderInclude> out;
    for (const auto& entry : fs::recursive_directory_iterator(core)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const fs::path rel = fs::relative(entry.path(), core);
        const std::string from = rel.begin()->string();
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            std::smatch m;
            if (std::regex_search(line, m, include) && m[1] != from)
                out.push_back(
                    {"core/" + rel.generic_string() + ":" + std::to_string(n), from, m[1]});
        }
    }
    return out;
}

// A cycle of the folder graph as "a -> b -> a", empty when there is none.
std::string findCycle(const std::vector<FolderInclude>& includes) {
    std::map<std::string, std::set<std::string>> graph;
    for (const auto& i : includes) graph[i.from].insert(i.to);
    std::map<std::string, int> state;  // 0 unseen, 1 on the path, 2 done
    std::vector<std::string> path;
    std::string cycle;
    std::function<bool(const std::string&)> visit = [&](const std::string& f) {
        state[f] = 1;
        path.push_back(f);
        for (const auto& t : graph[f]) {
            if (state[t] == 1) {
                auto it = std::find(path.begin(), path.end(), t);
                for (; it != path.end(); ++it) cycle += *it + " -> ";
                cycle += t;
                return true;
            }
            if (state[t] == 0 && visit(t)) return true;
        }
        path.pop_back();
        state[f] = 2;
        return false;
    };
    for (const auto& [f, _] : graph)
        if (state[f] == 0 && visit(f)) break;
    return cycle;
}

// Includes that do not go down a layer, one line each.
std::vector<std::string> upwardIncludes(const std::vector<FolderInclude>& includes) {
    std::vector<std::string> out;
    for (const auto& i : includes) {
        const int from = layerOf(i.from), to = layerOf(i.to);
        if (from < 0 || to < 0 || to >= from)
            out.push_back(i.where + ": " + i.from + " includes " + i.to);
    }
    return out;
}

// The source tree: the fixtures are in its tests/fixtures.
const fs::path kCore = fs::path(RAVELO_TEST_FIXTURES).parent_path().parent_path() / "core";

TEST(CoreLayers, EveryFolderHasALayer) {
    for (const auto& entry : fs::directory_iterator(kCore)) {
        if (!entry.is_directory()) continue;
        EXPECT_GE(layerOf(entry.path().filename().string()), 0)
            << "core/" << entry.path().filename().string()
            << " is in no layer: place it in kLayers of this test";
    }
}

TEST(CoreLayers, IncludesGoOnlyDownAndMakeNoCycle) {
    const auto includes = folderIncludes(kCore);
    ASSERT_FALSE(includes.empty());
    for (const auto& line : upwardIncludes(includes))
        ADD_FAILURE() << line << " (not a lower layer)";
    EXPECT_EQ(findCycle(includes), "");
}

// The check itself, on a small tree: a cycle and an include of the same layer are both found.
TEST(CoreLayers, CheckFindsACycleAndAnIncludeThatDoesNotGoDown) {
    ravelo::test::TempFolder tmp;
    const fs::path core = tmp / "core";
    const auto write = [&](const std::string& file, const std::string& text) {
        fs::create_directories((core / file).parent_path());
        std::ofstream(core / file) << text;
    };
    write("model/a.h", "#pragma once\n#include \"core/num/b.h\"\n#include \"core/model/c.h\"\n");
    write("autoset/d.cpp", "#include \"core/takeoff/e.h\"\n#include <string>\n");
    write("takeoff/e.h", "#pragma once\n  #  include \"core/autoset/f.h\"  // shared\n");
    const auto includes = folderIncludes(core);
    ASSERT_EQ(includes.size(), 3u);
    EXPECT_EQ(findCycle(includes), "autoset -> takeoff -> autoset");
    EXPECT_EQ(upwardIncludes(includes),
              std::vector<std::string>{"core/autoset/d.cpp:1: autoset includes takeoff"});
}

}  // namespace
