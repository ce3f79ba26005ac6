// The folders of core form layers, and so do those of gui. A file includes headers of its own
// folder and of lower layers only: never a folder of its own layer, never one above. So the include
// graph between the folders has no cycle, and a folder can be read, built and tested with what lies
// below it.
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
#include <utility>
#include <vector>

#include "tests/core/support/data_root.h"

namespace fs = std::filesystem;

namespace {

// A tree of folders: its root ("core" or "gui") and its layers, lowest first.
struct Tree {
    std::string root;
    std::vector<std::vector<std::string>> layers;
};

// Text and numbers, the tables, the project model, the rules that the automatic setting and the
// take-off share, the automatic setting, the take-off, the step pages' models and the breakdown
// engines, and what is made of the breakdowns.
const Tree kCore = {"core",
                    {
                        {"text", "ui", "files"},
                        {"num", "app", "print"},
                        {"tables"},
                        {"model"},
                        {"rules", "pickers", "edit"},
                        {"autoset"},
                        {"takeoff"},
                        {"pages", "engines", "projectfile"},
                        {"outline"},
                        {"breakdown"},
                    }};

// The controls and the helpers every window shares; the previews, print jobs and workbooks; the
// pages with their frame and the host they talk to; the main window and the program that puts the
// pages into it.
const Tree kGui = {"gui", {{"controls"}, {"output"}, {"pages"}, {"shell"}}};

int layerOf(const Tree& tree, const std::string& folder) {
    for (std::size_t i = 0; i < tree.layers.size(); ++i)
        for (const auto& f : tree.layers[i])
            if (f == folder) return static_cast<int>(i);
    return -1;
}

struct FolderInclude {
    std::string where;     // "core/takeoff/kikai_takeoff.h:18"
    std::string fromRoot;  // "core" or "gui": the tree of the including file
    std::string from;      // folder of the including file
    std::string toRoot;    // the tree of the included header
    std::string to;        // folder of the included header
};

// The tree and folder of a path inside the source tree ("gui/shell/main_form.h" gives gui, shell),
// or nothing when the path lies outside core/ and gui/ (a system header, the tests, a file beside
// the tree's root folder).
std::pair<std::string, std::string> treeFolderOf(const fs::path& source, const fs::path& file) {
    const fs::path rel = file.lexically_normal().lexically_relative(source.lexically_normal());
    if (rel.empty() || *rel.begin() == "..") return {};
    auto it = rel.begin();
    const std::string root = it->string();
    if (root != "core" && root != "gui") return {};
    if (++it == rel.end()) return {};
    const std::string folder = it->string();
    if (++it == rel.end()) return {};  // a file directly in core/ or gui/
    return {root, folder};
}

// The file an include names, as the compiler finds it: a quoted name beside the including file
// first, then (quoted or angled) from the top of the source tree, which is the one include path
// of the project's own headers. A name found in neither place is taken from the top when it starts
// with a tree's folder, else beside the including file.
fs::path includedFile(const fs::path& source, const fs::path& includer, const std::string& name,
                      bool quoted) {
    const fs::path beside = includer.parent_path() / name;
    const fs::path top = source / name;
    if (quoted && fs::exists(beside)) return beside;
    if (fs::exists(top)) return top;
    const bool fromTop = name.rfind("core/", 0) == 0 || name.rfind("gui/", 0) == 0;
    return quoted && !fromTop ? beside : top;
}

// Every #include of a source under `source`/<root> ("..." or <...>, from the top or relative to
// the file) whose header lies in another folder of core/ or gui/.
std::vector<FolderInclude> folderIncludes(const fs::path& source, const std::string& root) {
    const std::regex include(R"re(^\s*#\s*include\s*(["<])([^">]+)[">])re");
    const fs::path top = source / root;
    std::vector<FolderInclude> out;
    for (const auto& entry : fs::recursive_directory_iterator(top)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const fs::path rel = fs::relative(entry.path(), top);
        const std::string from = rel.begin()->string();
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const auto [toRoot, to] =
                treeFolderOf(source, includedFile(source, entry.path(), m[2], m[1] == "\""));
            if (toRoot.empty() || (toRoot == root && to == from)) continue;
            out.push_back({root + "/" + rel.generic_string() + ":" + std::to_string(n), root, from,
                           toRoot, to});
        }
    }
    std::sort(out.begin(), out.end(),
              [](const FolderInclude& a, const FolderInclude& b) { return a.where < b.where; });
    return out;
}

// A cycle of the folder graph as "a -> b -> a", empty when there is none.
std::string findCycle(const std::vector<FolderInclude>& includes) {
    std::map<std::string, std::set<std::string>> graph;
    for (const auto& i : includes)
        if (i.toRoot == i.fromRoot) graph[i.from].insert(i.to);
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

// Includes that do not go down a layer, one line each. The core lies below the whole of gui: gui
// may include any folder of the core, the core no folder of gui.
std::vector<std::string> upwardIncludes(const Tree& tree,
                                        const std::vector<FolderInclude>& includes) {
    std::vector<std::string> out;
    for (const auto& i : includes) {
        if (i.toRoot != i.fromRoot) {
            if (i.fromRoot == "core")
                out.push_back(i.where + ": core includes " + i.toRoot + "/" + i.to);
            continue;
        }
        const int from = layerOf(tree, i.from), to = layerOf(tree, i.to);
        if (from < 0 || to < 0 || to >= from)
            out.push_back(i.where + ": " + i.from + " includes " + i.to);
    }
    return out;
}

// The source tree: the fixtures are in its tests/fixtures.
const fs::path kSource = fs::path(RAVELO_TEST_FIXTURES).parent_path().parent_path();

TEST(Layers, EveryFolderHasALayer) {
    for (const Tree* tree : {&kCore, &kGui}) {
        for (const auto& entry : fs::directory_iterator(kSource / tree->root)) {
            if (!entry.is_directory()) continue;
            const std::string folder = entry.path().filename().string();
            EXPECT_GE(layerOf(*tree, folder), 0)
                << tree->root << "/" << folder << " is in no layer: place it in the layers of "
                << tree->root << " in this test";
        }
    }
}

TEST(Layers, IncludesGoOnlyDownAndMakeNoCycle) {
    for (const Tree* tree : {&kCore, &kGui}) {
        SCOPED_TRACE(tree->root);
        const auto includes = folderIncludes(kSource, tree->root);
        ASSERT_FALSE(includes.empty());
        for (const auto& line : upwardIncludes(*tree, includes))
            ADD_FAILURE() << line << " (not a lower layer)";
        EXPECT_EQ(findCycle(includes), "");
    }
}

// The check itself, on a small tree: a cycle and an include of the same layer are both found,
// however the include names its header (from the top, relative to the file, in angle brackets);
// in gui an include of the core is no include between gui's folders, and any include of gui from
// the core is refused.
TEST(Layers, CheckFindsACycleAndAnIncludeThatDoesNotGoDown) {
    ravelo::test::TempFolder tmp;
    const auto write = [&](const std::string& file, const std::string& text) {
        fs::create_directories((tmp / file).parent_path());
        std::ofstream(tmp / file) << text;
    };
    write("core/model/a.h",
          "#pragma once\n#include \"core/num/b.h\"\n#include \"core/model/c.h\"\n");
    write("core/autoset/d.cpp", "#include \"core/takeoff/e.h\"\n#include <string>\n");
    write("core/takeoff/e.h", "#pragma once\n  #  include \"../autoset/f.h\"  // shared\n");
    auto core = folderIncludes(tmp.path(), "core");
    ASSERT_EQ(core.size(), 3u);
    EXPECT_EQ(findCycle(core), "autoset -> takeoff -> autoset");
    EXPECT_EQ(upwardIncludes(kCore, core),
              std::vector<std::string>{"core/autoset/d.cpp:1: autoset includes takeoff"});

    write("gui/pages/p.cpp",
          "#include \"p.h\"\n#include \"core/model/a.h\"\n"
          "#include <gui/output/o.h>\n#include \"../shell/m.h\"\n");
    write("gui/pages/p.h", "#pragma once\n");
    write("gui/shell/m.cpp", "#include \"gui/pages/p.h\"\n#include \"gui/controls/c.h\"\n");
    const auto gui = folderIncludes(tmp.path(), "gui");
    ASSERT_EQ(gui.size(), 5u);
    EXPECT_EQ(findCycle(gui), "pages -> shell -> pages");
    EXPECT_EQ(upwardIncludes(kGui, gui),
              std::vector<std::string>{"gui/pages/p.cpp:4: pages includes shell"});

    // A header of gui with no Qt in it is still gui's.
    write("gui/controls/plain.h", "#pragma once\nstruct Plain {};\n");
    write("core/edit/g.cpp",
          "#include <gui/shell/main_form.h>\n#include \"../../gui/controls/plain.h\"\n"
          "#include \"gui/controls/plain.h\"\n");
    core = folderIncludes(tmp.path(), "core");
    ASSERT_EQ(core.size(), 6u);
    EXPECT_EQ(upwardIncludes(kCore, core),
              (std::vector<std::string>{"core/autoset/d.cpp:1: autoset includes takeoff",
                                        "core/edit/g.cpp:1: core includes gui/shell",
                                        "core/edit/g.cpp:2: core includes gui/controls",
                                        "core/edit/g.cpp:3: core includes gui/controls"}));
}

}  // namespace
