#include "catalogue/gear_set_menu.h"

#include <stdexcept>

namespace ratiokit {
namespace {

struct MenuRow {
  int depth;  // 0 is the top level of both menus
  const char* barName;
  const char* popupName;
  const char* barCaption;
  const char* popupCaption;  // empty: the same as barCaption
  const char* handler;       // empty for a submenu
};

// In display order; a row's parent is the nearest row above it one level up.
constexpr MenuRow kMenuRows[] = {
    {0, "MenuFord_Main", "mMenuFord", "&Ford", "Ford", ""},
    {1, "MenuSierra20T9", "mMenuSierra20T9", "Sierra 2.0 Type 9/N 5 Spd", "",
     "mMenuSierra20T9Click"},
    {1, "MenuSierra28T9", "mMenuSierra28T9", "Sierra 2.8 Type 9/N 5 Spd", "",
     "mMenuSierra28T9Click"},
    {1, "MenuCapriTC", "mMenuCapriTC", "Capri Type C 4 Spd", "", "mMenuCapriTCClick"},
    {1, "MenuCapriTH", "mMenuCapriTH", "Capri Type H 4 Spd", "", "mMenuCapriTHClick"},
    {1, "MenuFBGH_Main", "mMenuFBGH", "BGH", "", ""},
    {2, "MenuBGHB1", "mMenuBGHB1", "B1 Mexico 2000E 4 Spd", "", "mMenuBGHB1Click"},
    {2, "MenuBGHB2", "mMenuBGHB2", "B2 Mexico Sporting Close 4 Spd", "", "mMenuBGHB2Click"},
    {2, "MenuBGHB3", "mMenuBGHB3", "B3 Mexico Bullet Equivalent 4 Spd", "", "mMenuBGHB3Click"},
    {2, "MenuBGHB4", "mMenuBGHB4", "B4 Mexico Ultra Close 4 Spd", "", "mMenuBGHB4Click"},
    {2, "MenuBGHB4A", "mMenuBGHB4A", "B4a Mexico Ultra Close 4 Spd", "", "mMenuBGHB4AClick"},
    {2, "MenuBGHC1", "mMenuBGHC1", "C1 Cortina Long 1st RS2000 4 Spd", "", "mMenuBGHC1Click"},
    {2, "MenuBGHC2", "mMenuBGHC2", "C2 Cortina Sporting Close 4 Spd", "", "mMenuBGHC2Click"},
    {2, "MenuBGHC3", "mMenuBGHC3", "C3 Cortina Rocket Equivalent 4 Spd", "", "mMenuBGHC3Click"},
    {2, "MenuBGHD1", "mMenuBGHD1", "D1 Capri Standard 4 Spd", "", "mMenuBGHD1Click"},
    {2, "MenuBGHD2", "mMenuBGHD2", "D2 Capri Sporting Close 4 Spd", "", "mMenuBGHD2Click"},
    {2, "MenuBGHD3", "mMenuBGHD3", "D3 Capri Racing Close 4 Spd", "", "mMenuBGHD3Click"},
    {2, "MenuBGHE1", "mMenuBGHE1", "E1 Sierra 2.0 Standard 5 Spd", "", "mMenuBGHE1Click"},
    {2, "MenuBGHE2", "mMenuBGHE2", "E2 Sierra 2.0 Long 1st 5 Spd", "", "mMenuBGHE2Click"},
    {2, "MenuBGHE3", "mMenuBGHE3", "E3 Sierra 2.0 Sporting Close 5 Spd", "", "mMenuBGHE3Click"},
    {2, "MenuBGHE4", "mMenuBGHE4", "E4 Sierra 2.0 Rocket 5 Spd", "", "mMenuBGHE4Click"},
    {2, "MenuBGHE4A", "mMenuBGHE4A", "E4a Sierra 2.0 Rocket 5 Spd", "", "mMenuBGHE4AClick"},
    {2, "MenuBGHE5", "mMenuBGHE5", "E5 Sierra 2.8 Standard 5 Spd", "", "mMenuBGHE5Click"},
    {2, "MenuBGHE5A", "mMenuBGHE5A", "E5a Scorpio 2.8 Standard 5 Spd", "", "mMenuBGHE5AClick"},
    {2, "MenuBGHE6", "mMenuBGHE6", "E6 Sierra 2.8 Sporting Close 5 Spd", "", "mMenuBGHE6Click"},
    {2, "MenuBGHE6A", "mMenuBGHE6A", "E6a Sierra 2.8 Sporting Close 5 Spd", "", "mMenuBGHE6AClick"},
    {1, "MenuFQuaife", "mMenuFQuaife", "Quaife", "", ""},
    {2, "MenuQ5L1", "mMenuQ5L1", "Sierra Low 1st 5 Spd", "", "mMenuQ5L1Click"},
    {2, "MenuQ5H1", "mMenuQ5H1", "Sierra High 1st 5 Spd", "", "mMenuQ5H1Click"},
    {2, "MenuQ5L5L1", "mMenuQ5L5L1", "Sierra Low 5th Low 1st 5 Spd", "", "mMenuQ5L5L1Click"},
    {2, "MenuQ5L5H1", "mMenuQ5L5H1", "Sierra Low 5th High 1st 5 Spd", "", "mMenuQ5L5H1Click"},
    {2, "MenuQ4S1L1", "mMenuQ4S1L1", "Sierra Sequential Low 1st 4 Spd", "", "mMenuQ4S1L1Click"},
    {2, "MenuQ4S1H1", "mMenuQ4S1H1", "Sierra Sequential High 1st 4 Spd", "", "mMenuQ4S1H1Click"},
    {2, "MenuQ5S1", "mMenuQ5S1", "Sierra Sequential 1:1 5th 5 Spd", "", "mMenuQ5S1Click"},
    {2, "MenuQ5SOL1", "mMenuQ5SOL1", "Sierra Sequential O/D 5th Low 1st 5 Spd", "",
     "mMenuQ5SOL1Click"},
    {2, "MenuQ5SOH1", "mMenuQ5SOH1", "Sierra Sequential O/D 5th High 1st 5 Spd", "",
     "mMenuQ5SOH1Click"},
    {2, "MenuQ6S1", "mMenuQ6S1", "Sierra Sequential 1:1 6th 6 Spd", "", "mMenuQ6S1Click"},
    {2, "MenuQ6SO", "mMenuQ6SO", "Sierra Sequential O/D 6th 6 Spd", "", "mMenuQ6SOClick"},
    {0, "MenuHonda", "mMenuHonda", "&Honda", "Honda", ""},
    {1, "MenuPrelude", "mMenuPrelude", "Prelude 5 Spd", "", "mMenuPreludeClick"},
    {1, "MenuCivic", "mMenuCivic", "Civic 5 Spd", "", "mMenuCivicClick"},
    {0, "MenuNissan", "mMenuNissan", "&Nissan", "Nissan", ""},
    {1, "MenuF4W56", "mMenuF4W56", "F4W56 4 Spd", "", "mMenuF4W56Click"},
    {1, "MenuFS5W71Cne", "mMenuFS5W71Cne", "FS5W71C 5 Spd (non-Euro)", "", "mMenuFS5W71CneClick"},
    {1, "MenuFS5W71Ce", "mMenuFS5W71Ce", "FS5W71C 5 Spd (Euro)", "", "mMenuFS5W71CeClick"},
    {1, "Menu300ZX", "mMenu300ZX", "300ZX 5 Spd", "", "mMenu300ZXClick"},
    {0, "MenuMazda", "mMenuMazda", "&Mazda", "Mazda", ""},
    {1, "MenuMX5", "mMenuMX5", "MX5/Miata 5 Spd", "", "mMenuMX5Click"},
    {0, "MenuMitsubishi", "mMenuMitsubishi", "M&itsubishi", "Mitsubishi", ""},
    {1, "Menu3000GT", "mMenu3000GT", "3000GT AWD 6 Spd", "", "mMenu3000GTClick"},
    {0, "MenuToyota", "mMenuToyota", "&Toyota", "Toyota", ""},
    {1, "MenuTGearboxes", "mMenuTGearboxes", "Gearboxes", "", ""},
    {2, "MenuT40", "mMenuT40", "T40 4 Spd", "", "mMenuT40Click"},
    {2, "MenuK50", "mMenuK50", "K50 5 Spd", "", "mMenuK50Click"},
    {2, "MenuT50", "mMenuT50", "T50 5 Spd", "", ""},
    {3, "MenuT50Std", "mMenuT50Std", "Standard 5 Spd", "", "mMenuT50StdClick"},
    {3, "MenuT50TRD", "mMenuT50TRD", "TRD", "", ""},
    {4, "MenuT50TRD1", "mMenuT50TRD1", "#33030-AE851", "", "mMenuT50TRD1Click"},
    {4, "MenuT50TRD2", "mMenuT50TRD2", "#33030-AE811", "", "mMenuT50TRD2Click"},
    {3, "MenuT50Quaife", "mMenuT50Quaife", "Quaife", "", ""},
    {4, "MenuT50QL1", "mMenuT50QL1", "Low 1st 5 Spd", "", "mMenuT50QL1Click"},
    {4, "MenuT50QH1", "mMenuT50QH1", "High 1st 5 Spd", "", "mMenuT50QH1Click"},
    {2, "MenuW50", "mMenuW50", "W50 5 Spd", "", ""},
    {3, "MenuW50Std", "mMenuW50Std", "Standard 5 Spd", "", "MenuW50StdClick"},
    {3, "MenuW50L1", "mMenuW50L1", "Low 1st 5 Spd", "", "MenuW50L1Click"},
    {3, "MenuW50M1", "mMenuW50M1", "Med 1st 5 Spd", "", "MenuW50M1Click"},
    {3, "MenuW50H1", "mMenuW50H1", "High 1st 5 Spd", "", "MenuW50H1Click"},
    {2, "MenuP51", "mMenuP51", "P51 5 Spd", "", "mMenuP51Click"},
    {2, "MenuW55", "mMenuW55", "W55 5 Spd", "", "mMenuW55Click"},
    {2, "MenuW57", "mMenuW57", "W57 5 Spd", "", "mMenuW57Click"},
    {2, "MenuW58", "mMenuW58", "W58 5 Spd", "", "mMenuW58Click"},
    {2, "MenuW59", "mMenuW59", "W59 5 Spd", "", "mMenuW59Click"},
    {2, "MenuR154", "mMenuR154", "R154 5 Spd", "", "mMenuR154Click"},
    {2, "MenuV160", "mMenuV160", "V160 6 Spd", "", "mMenuV160Click"},
    {1, "MenuTTransaxles", "mMenuTTransaxles", "Transaxles", "", ""},
    {2, "MenuC50", "mMenuC50", "C50 5 Spd", "", "MenuC50Click"},
    {2, "MenuC52", "mMenuC52", "C52 5 Spd", "", "MenuC52Click"},
    {2, "MenuS54", "mMenuS54", "S54 5 Spd", "", "MenuS54Click"},
    {2, "MenuC150", "mMenuC150", "C150 5 Spd", "", "MenuC150Click"},
    {2, "MenuE153", "mMenuE153", "E153 5 Spd", "", "MenuE153Click"},
    {2, "MenuE154", "mMenuE154", "E154 5 Spd", "", "MenuE154Click"},
    {0, "MenuVW", "mMenuVW", "&Volkswagen", "Volkswagen", ""},
    {1, "MenuVWFN", "mMenuVWFN", "FN, 4T, FF, FO 5 Spd", "", "mMenuVWFNClick"},
    {1, "MenuVW7D", "mMenuVW7D", "7D 5 Spd", "", "mMenuVW7DClick"},
    {1, "MenuVWIS", "mMenuVWIS", "IS 5 Spd", "", "mMenuVWISClick"},
    {1, "MenuVWFK", "mMenuVWFK", "FK 5Spd", "", "mMenuVWFKClick"},
    {1, "MenuVW2H", "mMenuVW2H", "2H 5 Spd", "", "mMenuVW2HClick"},
    {1, "MenuVW4K", "mMenuVW4K", "4K 5 Spd", "", "mMenuVW4KClick"},
    {1, "MenuVW9A", "mMenuVW9A", "9A, ACM, ACN 5 Spd", "", "mMenuVW9AClick"},
    {1, "MenuVWASF", "mMenuVWASF", "ASF, AON, ACH 5 Spd", "", "mMenuVWASFClick"},
    {1, "MenuVWAGS", "mMenuVWAGS", "AGS, AOP 5 Spd", "", "mMenuVWAGSClick"},
    {1, "MenuVWABG", "mMenuVWABG", "ABG, 2Y 5 Spd", "", "mMenuVWABGClick"},
    {1, "MenuVWACD", "mMenuVWACD", "ACD, AEN 5 Spd", "", "mMenuVWACDClick"},
    {1, "MenuVWAUG", "mMenuVWAUG", "AUG 5 Spd", "", "mMenuVWAUGClick"},
    {1, "MenuVWAWY", "mMenuVWAWY", "AWY 5 Spd", "", "mMenuVWAWYClick"},
    {1, "MenuVWAMC", "mMenuVWAMC", "AMC, CHE 5 Spd", "", "mMenuVWAMCClick"},
    {1, "MenuVWATH", "mMenuVWATH", "ATH 5 Spd", "", "mMenuVWATHClick"},
    {1, "MenuVWAPW", "mMenuVWAPW", "APW 5 Spd", "", "mMenuVWAPWClick"},
    {1, "MenuVWAVX", "mMenuVWAVX", "AVX 5 Spd", "", "MenuVWAVXClick"},
    {0, "MenuCosT5", "mMenuCosT5", "Cosworth T5", "", "mMenuCosT5Click"},
    {0, "MenuCat6", "mMenuCat6", "Caterham 6 Speed", "", "mMenuCat6Click"},
};

GearSetMenuNode MakeNode(const MenuRow& row) {
  GearSetMenuNode node;
  node.barCaption = row.barCaption;
  node.popupCaption = *row.popupCaption ? row.popupCaption : row.barCaption;
  node.barName = row.barName;
  node.popupName = row.popupName;
  if (*row.handler) {
    node.entry = FindGearSet(row.handler);
    if (!node.entry) throw std::logic_error(std::string("No gear set for ") + row.handler);
  }
  return node;
}

GearSetMenuNode BuildTree() {
  GearSetMenuNode root;
  root.barCaption = "&Ratios";
  root.barName = "TBRatioItem";
  root.popupName = "GearSetPopUp";
  // open[d] is the submenu that takes rows of depth d. Adding a child moves only its
  // siblings, and those have been dropped from `open` by then.
  std::vector<GearSetMenuNode*> open{&root};
  for (const MenuRow& row : kMenuRows) {
    open.resize(row.depth + 1);
    GearSetMenuNode* parent = open.back();
    parent->children.push_back(MakeNode(row));
    open.push_back(&parent->children.back());
  }
  return root;
}

bool FindPath(const GearSetMenuNode& node, std::string_view handler,
              std::vector<std::string>& path) {
  for (const GearSetMenuNode& child : node.children) {
    path.push_back(child.barCaption);
    if (child.entry ? child.entry->handler == handler : FindPath(child, handler, path)) {
      return true;
    }
    path.pop_back();
  }
  return false;
}

std::string WithoutAccelerator(const std::string& caption) {
  std::string text;
  for (char c : caption) {
    if (c != '&') text += c;
  }
  return text;
}

void AppendListing(const GearSetMenuNode& node, int depth, std::string& out) {
  for (const GearSetMenuNode& child : node.children) {
    out.append(2 * depth, ' ');
    out += WithoutAccelerator(child.barCaption);
    if (child.entry) {
      out += "  ";
      out += child.entry->handler;
    }
    out += '\n';
    AppendListing(child, depth + 1, out);
  }
}

}  // namespace

const GearSetMenuNode& GearSetMenuTree() {
  static const GearSetMenuNode tree = BuildTree();
  return tree;
}

std::vector<std::string> GearSetMenuPath(std::string_view handler) {
  std::vector<std::string> path;
  if (!FindPath(GearSetMenuTree(), handler, path)) path.clear();
  return path;
}

std::string GearSetListing() {
  std::string out;
  AppendListing(GearSetMenuTree(), 0, out);
  return out;
}

}  // namespace ratiokit
