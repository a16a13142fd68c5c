/*
 * Checks the tree behind the gear set menus, which holds a menu-bar and a popup version of each
 * item's name and caption. Most tests walk the tree depth first and check its counts, its leaf
 * order against the catalogue, its names and its accelerator marks. Others follow the captions
 * down to a leaf and compare them with the entry's path, the same path that GearSetPath returns.
 */
#include "catalogue/gear_set_menu.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace ratiokit {
namespace {

// Visits a parent before its children and siblings in order, which is the order of the menu read
// from top to bottom. The starting node itself is not visited, so with depth 0 the makers are at
// depth 0.
void Walk(const GearSetMenuNode& node, int depth,
          const std::function<void(const GearSetMenuNode&, int)>& visit) {
  for (const GearSetMenuNode& child : node.children) {
    visit(child, depth);
    Walk(child, depth + 1, visit);
  }
}

// Removes each '&', the mark in a menu-bar caption for the accelerator letter, which popup
// captions do not carry.
std::string Strip(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c != '&') out += c;
  }
  return out;
}

TEST(GearSetMenuTree, HasOneHundredAndOneItemsFifteenSubmenusEightySixLeaves) {
  int items = 0, submenus = 0, leaves = 0;
  Walk(GearSetMenuTree(), 0, [&](const GearSetMenuNode& n, int) {
    ++items;
    // An item either applies an entry or opens a submenu: a leaf has no children, and an item
    // without an entry must have some. The totals fit together as 15 + 86 = 101.
    if (n.entry) {
      ++leaves;
      EXPECT_TRUE(n.children.empty()) << n.barName;
    } else {
      ++submenus;
      EXPECT_FALSE(n.children.empty()) << n.barName;
    }
  });
  EXPECT_EQ(items, 101);
  EXPECT_EQ(submenus, 15);
  EXPECT_EQ(leaves, 86);
}

TEST(GearSetMenuTree, LeavesApplyEveryEntryOnceInCatalogueOrder) {
  std::vector<const GearSet*> leaves;
  Walk(GearSetMenuTree(), 0, [&](const GearSetMenuNode& n, int) {
    if (n.entry) leaves.push_back(n.entry);
  });
  const auto& cat = GearSetCatalogue();
  ASSERT_EQ(leaves.size(), cat.size());
  // Compares addresses, so each leaf must point into the catalogue itself. Equal sizes and equal
  // positions together rule out an entry that is missing or used twice.
  for (size_t i = 0; i < cat.size(); ++i) EXPECT_EQ(leaves[i], &cat[i]) << cat[i].handler;
}

TEST(GearSetMenuTree, LeafHandlersAreNamedAfterTheirItems) {
  Walk(GearSetMenuTree(), 0, [&](const GearSetMenuNode& n, int) {
    if (!n.entry) return;
    std::string_view h = n.entry->handler;
    // Handlers follow one of the item's two names: mMenuW58Click has the popup's leading m,
    // MenuW50StdClick does not.
    EXPECT_TRUE(h == n.popupName + "Click" || h == n.barName + "Click")
        << n.barName << " applies " << h;
  });
}

TEST(GearSetMenuTree, TopLevelIsTheMakersThenTwoLeaves) {
  const auto& top = GearSetMenuTree().children;
  std::vector<std::string> bar, popup;
  for (const auto& n : top) {
    bar.push_back(n.barCaption);
    popup.push_back(n.popupCaption);
  }
  // Mazda already uses M, so Mitsubishi is marked at the i; the seven accelerator letters are all
  // different.
  EXPECT_EQ(
      bar, (std::vector<std::string>{"&Ford", "&Honda", "&Nissan", "&Mazda", "M&itsubishi",
                                     "&Toyota", "&Volkswagen", "Cosworth T5", "Caterham 6 Speed"}));
  EXPECT_EQ(popup,
            (std::vector<std::string>{"Ford", "Honda", "Nissan", "Mazda", "Mitsubishi", "Toyota",
                                      "Volkswagen", "Cosworth T5", "Caterham 6 Speed"}));
  // Stops the test before the fixed indexes below could run past the end.
  ASSERT_EQ(top.size(), 9u);
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(top[i].entry, nullptr) << top[i].barName;
  ASSERT_NE(top[7].entry, nullptr);
  ASSERT_NE(top[8].entry, nullptr);
  EXPECT_EQ(top[7].entry->handler, "mMenuCosT5Click");
  EXPECT_EQ(top[8].entry->handler, "mMenuCat6Click");
  EXPECT_EQ(top[8].barName, "MenuCat6");
  EXPECT_EQ(top[8].popupName, "mMenuCat6");
}

TEST(GearSetMenuTree, PopupNamesAreBarNamesWithLeadingMExceptTheFordSubmenus) {
  // By the usual rule MenuFord_Main would give mMenuFord_Main; these two popup names lack the
  // ending.
  const std::map<std::string, std::string> exceptions = {{"MenuFord_Main", "mMenuFord"},
                                                         {"MenuFBGH_Main", "mMenuFBGH"}};
  std::set<std::string> barNames, popupNames;
  int exceptionsSeen = 0;
  Walk(GearSetMenuTree(), 0, [&](const GearSetMenuNode& n, int) {
    // insert reports false in second when the name is already in the set, which shows up a
    // duplicate.
    EXPECT_TRUE(barNames.insert(n.barName).second) << "duplicate " << n.barName;
    EXPECT_TRUE(popupNames.insert(n.popupName).second) << "duplicate " << n.popupName;
    auto it = exceptions.find(n.barName);
    if (it != exceptions.end()) {
      ++exceptionsSeen;
      EXPECT_EQ(n.entry, nullptr);
      EXPECT_EQ(n.popupName, it->second);
    } else {
      EXPECT_TRUE(n.barName.starts_with("Menu")) << n.barName;
      EXPECT_EQ(n.popupName, "m" + n.barName);
    }
  });
  // Without this count, an exception that was renamed or removed from the tree would go unnoticed.
  EXPECT_EQ(exceptionsSeen, 2);
}

TEST(GearSetMenuTree, OnlyTheSevenBarMakersCarryAcceleratorMarks) {
  int marked = 0;
  Walk(GearSetMenuTree(), 0, [&](const GearSetMenuNode& n, int depth) {
    EXPECT_EQ(n.popupCaption.find('&'), std::string::npos) << n.popupName;
    EXPECT_EQ(n.popupCaption, Strip(n.barCaption)) << n.barName;
    EXPECT_FALSE(n.popupCaption.empty()) << n.barName;
    if (n.barCaption.find('&') != std::string::npos) {
      ++marked;
      EXPECT_EQ(depth, 0) << n.barName;
      EXPECT_EQ(n.entry, nullptr) << n.barName;
      // The first and the last mark are at the same place, so the caption has exactly one.
      EXPECT_EQ(n.barCaption.find('&'), n.barCaption.rfind('&')) << n.barName;
    }
  });
  EXPECT_EQ(marked, 7);
}

TEST(GearSetMenuTree, DeepBranchesHoldTheirItems) {
  // Indexes depend on the order of the menu, so the name is checked next to make a moved item fail
  // here and not further down.
  const auto& toyota = GearSetMenuTree().children.at(5);
  ASSERT_EQ(toyota.barName, "MenuToyota");
  ASSERT_EQ(toyota.children.size(), 2u);
  const auto& gearboxes = toyota.children[0];
  EXPECT_EQ(gearboxes.barCaption, "Gearboxes");
  EXPECT_EQ(gearboxes.children.size(), 11u);
  const auto& t50 = gearboxes.children.at(2);
  EXPECT_EQ(t50.barName, "MenuT50");
  ASSERT_EQ(t50.children.size(), 3u);
  const auto& trd = t50.children[1];
  EXPECT_EQ(trd.barName, "MenuT50TRD");
  ASSERT_EQ(trd.children.size(), 2u);
  EXPECT_EQ(trd.children[0].barCaption, "#33030-AE851");
  ASSERT_NE(trd.children[0].entry, nullptr);
  EXPECT_EQ(trd.children[0].entry->handler, "mMenuT50TRD1Click");
  EXPECT_EQ(toyota.children[1].barName, "MenuTTransaxles");
  EXPECT_EQ(toyota.children[1].children.size(), 6u);
}

// The menu-bar captions from below Tools > Ratios down to the leaf that applies `handler`.
std::vector<std::string> BarPath(std::string_view handler) {
  // path holds the captions from the top down to the current item, and found keeps a copy at the
  // matching leaf, as path is unwound afterwards.
  std::vector<std::string> path, found;
  // A std::function, because the lambda has to call itself by name.
  const std::function<void(const GearSetMenuNode&)> walk = [&](const GearSetMenuNode& node) {
    for (const GearSetMenuNode& child : node.children) {
      path.push_back(child.barCaption);
      // Submenus have no entry and are skipped here, so a submenu's name never matches and the
      // result stays empty.
      if (child.entry && child.entry->handler == handler) found = path;
      walk(child);
      path.pop_back();
    }
  };
  walk(GearSetMenuTree());
  return found;
}

TEST(GearSetMenuTree, LeavesSitWhereTheirPathsSay) {
  EXPECT_EQ(BarPath("mMenuBGHE4AClick"),
            (std::vector<std::string>{"&Ford", "BGH", "E4a Sierra 2.0 Rocket 5 Spd"}));
  EXPECT_EQ(
      BarPath("mMenuT50QH1Click"),
      (std::vector<std::string>{"&Toyota", "Gearboxes", "T50 5 Spd", "Quaife", "High 1st 5 Spd"}));
  EXPECT_EQ(BarPath("MenuVWAVXClick"), (std::vector<std::string>{"&Volkswagen", "AVX 5 Spd"}));
  EXPECT_EQ(BarPath("mMenuCat6Click"), (std::vector<std::string>{"Caterham 6 Speed"}));
  // mMenuFord is a submenu, so no leaf has a handler made from its name.
  EXPECT_TRUE(BarPath("mMenuFordClick").empty());
  EXPECT_TRUE(BarPath("").empty());
}

TEST(GearSetMenuTree, EachLeafIsAtItsEntrysPathWithTheMakersAcceleratorMark) {
  for (const GearSet& e : GearSetCatalogue()) {
    std::string joined;
    // A slash goes before each caption but the first, and the marks are removed: "&Volkswagen" and
    // "AVX 5 Spd" give "Volkswagen/AVX 5 Spd". An entry without a leaf would leave joined empty
    // and fail the comparison.
    for (const std::string& caption : BarPath(e.handler))
      joined += (joined.empty() ? "" : "/") + Strip(caption);
    EXPECT_EQ(joined, GearSetPath(e));
  }
}

}  // namespace
}  // namespace ratiokit
