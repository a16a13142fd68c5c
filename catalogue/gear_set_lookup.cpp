#include "catalogue/gear_set_lookup.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace ratiokit {
namespace {

constexpr std::size_t kMaxSuggestions = 5;

struct Keyed {
  const GearSet* entry;
  // The handler, the name, and the menu path from each of its captions down to the leaf,
  // so "Quaife/Low 1st 5 Spd" and the caption alone serve as well as the whole path.
  std::vector<std::string> keys;
};

const std::vector<Keyed>& KeyedCatalogue() {
  static const std::vector<Keyed> keyed = [] {
    std::vector<Keyed> all;
    for (const GearSet& entry : GearSetCatalogue()) {
      Keyed k{&entry, {GearSetKey(entry.handler), GearSetKey(entry.name)}};
      const std::string path = GearSetPath(entry);
      for (std::size_t from = 0; from != std::string::npos;) {
        k.keys.push_back(GearSetKey(std::string_view(path).substr(from)));
        const std::size_t slash = path.find('/', from);
        from = slash == std::string::npos ? slash : slash + 1;
      }
      all.push_back(std::move(k));
    }
    return all;
  }();
  return keyed;
}

// Edits to turn one key into the other: insertions, deletions, substitutions and swaps
// of two neighbours, the usual slips of a typist.
std::size_t Distance(std::string_view a, std::string_view b) {
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

template <typename Fits>
std::vector<const GearSet*> EntriesWhere(Fits fits) {
  std::vector<const GearSet*> found;
  for (const Keyed& k : KeyedCatalogue()) {
    if (std::any_of(k.keys.begin(), k.keys.end(), fits)) found.push_back(k.entry);
  }
  return found;
}

GearSetLookup Decided(std::vector<const GearSet*> entries) {
  return {entries.size() == 1 ? GearSetLookupOutcome::Found : GearSetLookupOutcome::Ambiguous,
          std::move(entries)};
}

std::vector<const GearSet*> Closest(const std::string& key) {
  // A slip in a prefix counts as much as in the whole text.
  std::vector<std::pair<std::size_t, const GearSet*>> scored;
  for (const Keyed& k : KeyedCatalogue()) {
    std::size_t best = std::string::npos;
    for (const std::string& form : k.keys) {
      best = std::min({best, Distance(key, form), Distance(key, form.substr(0, key.size()))});
    }
    scored.emplace_back(best, k.entry);
  }
  std::stable_sort(scored.begin(), scored.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // A third of the letters may be wrong, but at least one may always be.
  const std::size_t nearEnough = std::max<std::size_t>(1, key.size() / 3);
  std::vector<const GearSet*> closest;
  for (const auto& [score, entry] : scored) {
    if (score > nearEnough || score > scored.front().first || closest.size() == kMaxSuggestions)
      break;
    closest.push_back(entry);
  }
  return closest;
}

}  // namespace

std::string GearSetKey(std::string_view text) {
  std::string key;
  for (const char c : text) {
    if (c >= 'A' && c <= 'Z') {
      key += static_cast<char>(c - 'A' + 'a');
    } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      key += c;
    }
  }
  return key;
}

GearSetLookup LookUpGearSet(std::string_view typed) {
  const std::string key = GearSetKey(typed);
  if (key.empty()) return {};
  std::vector<const GearSet*> exact =
      EntriesWhere([&key](const std::string& form) { return form == key; });
  if (!exact.empty()) return Decided(std::move(exact));
  std::vector<const GearSet*> prefixed =
      EntriesWhere([&key](const std::string& form) { return form.starts_with(key); });
  if (!prefixed.empty()) return Decided(std::move(prefixed));
  return {GearSetLookupOutcome::Unknown, Closest(key)};
}

}  // namespace ratiokit
