#include "catalogue/gear_set_lookup.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <utility>

namespace ratiokit {
namespace {

constexpr std::size_t kMaxSuggestions = 5;

// What a character counts as in a key: an ASCII letter in lower case or a digit; 0 for
// anything else.
char KeyCharacter(char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return c;
  return 0;
}

// The keys of the words of a text, split wherever a blank or punctuation stands.
std::vector<std::string> WordKeys(std::string_view text) {
  std::vector<std::string> words(1);
  for (const char c : text) {
    if (const char k = KeyCharacter(c)) {
      words.back() += k;
    } else if (!words.back().empty()) {
      words.emplace_back();
    }
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

struct Keyed {
  const GearSet* entry;
  // The handler, the name, and the menu path from each of its captions down to the leaf,
  // so "Quaife/Low 1st 5 Spd" and the caption alone serve as well as the whole path.
  std::vector<std::string> keys;
  // Every word of those, once.
  std::vector<std::string> words;
};

Keyed KeyedEntry(const GearSet& entry) {
  Keyed k{&entry, {}, {}};
  const std::string path = GearSetPath(entry);
  std::vector<std::string_view> texts;
  // A set of one's own has no handler to type.
  if (!entry.handler.empty()) texts.push_back(entry.handler);
  texts.push_back(entry.name);
  for (std::size_t from = 0; from != std::string::npos;) {
    texts.push_back(std::string_view(path).substr(from));
    const std::size_t slash = path.find('/', from);
    from = slash == std::string::npos ? slash : slash + 1;
  }
  for (const std::string_view text : texts) {
    k.keys.push_back(GearSetKey(text));
    for (std::string& word : WordKeys(text))
      if (std::find(k.words.begin(), k.words.end(), word) == k.words.end())
        k.words.push_back(std::move(word));
  }
  return k;
}

// Entries keyed, and every form's key with the place of its entry, sorted by key. The
// keys point into the entries' strings, which a move of the vectors leaves in place.
struct KeyedList {
  std::vector<Keyed> entries;
  std::vector<std::pair<std::string_view, std::size_t>> keys;
};

KeyedList KeyedListOf(std::span<const GearSet> sets) {
  KeyedList list;
  list.entries.reserve(sets.size());
  for (const GearSet& entry : sets) list.entries.push_back(KeyedEntry(entry));
  for (std::size_t i = 0; i < list.entries.size(); ++i)
    for (const std::string& key : list.entries[i].keys) list.keys.emplace_back(key, i);
  std::sort(list.keys.begin(), list.keys.end());
  return list;
}

const KeyedList& KeyedCatalogue() {
  static const KeyedList keyed = KeyedListOf(GearSetCatalogue());
  return keyed;
}

// The entries of `list` with a form whose key is `key`, or starts with it, in menu order.
void AddFitting(const KeyedList& list, const std::string& key, bool prefix,
                std::vector<const GearSet*>& found) {
  std::vector<std::size_t> places;
  const std::pair<std::string_view, std::size_t> from(key, 0);
  for (auto it = std::lower_bound(list.keys.begin(), list.keys.end(), from);
       it != list.keys.end() && (prefix ? it->first.starts_with(key) : it->first == key); ++it)
    places.push_back(it->second);
  std::sort(places.begin(), places.end());
  places.erase(std::unique(places.begin(), places.end()), places.end());
  for (const std::size_t place : places) found.push_back(list.entries[place].entry);
}

// How far what was typed is from a form, in the edits that turn one into the other:
// insertions, deletions, substitutions and swaps of two neighbours, the usual slips of a
// typist. It is the fewer edits to the whole form or to its first letters as many as were
// typed, since a slip in a prefix counts as much as in the whole; both are cells of the
// last row of one table. Only the answer up to `limit` matters (limit + 1 stands for any
// more), so only the cells up to `limit` off the diagonal are worked out, each further
// off holding more than that, and the table stops at a row with nothing within it: every
// later cell comes from that row or the one before, adding one to what lies past the
// limit already. The rows are kept from call to call. Without `prefix`, only the whole
// form counts.
class EditDistance {
 public:
  std::size_t Closeness(std::string_view typed, std::string_view form, std::size_t limit,
                        bool prefix = true) {
    const std::size_t n = typed.size(), m = form.size(), over = limit + 1;
    if (n > m + limit) return over;
    for (std::vector<std::size_t>* row : {&before_, &previous_, &current_})
      row->assign(m + 1, over);
    for (std::size_t j = 0; j <= std::min(m, limit); ++j) previous_[j] = j;
    for (std::size_t i = 1; i <= n; ++i) {
      // The band moves right a cell a row: the cells right of it were never written, and
      // the one left of it, which a row reused from three rows back may hold, is passed
      // over.
      const std::size_t from = i > limit ? i - limit : 1;
      current_[0] = std::min(i, over);
      if (from > 1) current_[from - 1] = over;
      std::size_t least = current_[0];
      for (std::size_t j = from; j <= std::min(m, i + limit); ++j) {
        std::size_t d = std::min({previous_[j] + 1, current_[j - 1] + 1,
                                  previous_[j - 1] + (typed[i - 1] == form[j - 1] ? 0 : 1)});
        if (i > 1 && j > 1 && typed[i - 1] == form[j - 2] && typed[i - 2] == form[j - 1])
          d = std::min(d, before_[j - 2] + 1);
        current_[j] = std::min(d, over);
        least = std::min(least, current_[j]);
      }
      if (least == over) return over;
      std::swap(before_, previous_);
      std::swap(previous_, current_);
    }
    return prefix ? std::min(previous_[std::min(n, m)], previous_[m]) : previous_[m];
  }

 private:
  std::vector<std::size_t> before_, previous_, current_;
};

// What was typed against an entry, as a whole (against each of its forms) and word by
// word (each word against the entry's word it comes closest to, whatever their order),
// each counted up to `limit` + 1. The nearer of the two ranks first, the other breaks a
// tie: "WY 5 Spd" is one slip from "AWY 5 Spd" both ways, but from "Sierra 2.0 Type 9/N
// 5 Spd" only word by word. A word of one letter is no abbreviation: "b" for "N" is a slip,
// not the start of "BGH".
using Nearness = std::pair<std::size_t, std::size_t>;

Nearness Score(const std::string& key, const std::vector<std::string>& words, const Keyed& entry,
               std::size_t limit, EditDistance& distance) {
  std::size_t whole = limit + 1;
  for (const std::string& form : entry.keys)
    whole = std::min(whole, distance.Closeness(key, form, limit));
  std::size_t sum = 0;
  for (const std::string& word : words) {
    std::size_t nearest = limit + 1 - sum;
    for (const std::string& entryWord : entry.words)
      nearest =
          std::min(nearest, distance.Closeness(word, entryWord, limit - sum, word.size() > 1));
    sum += nearest;
    if (sum > limit) break;
  }
  return std::minmax(whole, sum);
}

GearSetLookup Decided(std::vector<const GearSet*> entries) {
  return {entries.size() == 1 ? GearSetLookupOutcome::Found : GearSetLookupOutcome::Ambiguous,
          std::move(entries)};
}

// The entries nearest to what was typed, nearest first and in menu order among equals;
// none further than a third of the letters, but one slip is always near enough.
std::vector<const GearSet*> Closest(const KeyedList& own, std::string_view typed,
                                    const std::string& key) {
  const std::size_t nearEnough = std::max<std::size_t>(1, key.size() / 3);
  const std::vector<std::string> words = WordKeys(typed);
  std::vector<std::pair<Nearness, const GearSet*>> scored;
  EditDistance distance;
  for (const KeyedList* list : {&KeyedCatalogue(), &own}) {
    for (const Keyed& k : list->entries) {
      const Nearness score = Score(key, words, k, nearEnough, distance);
      if (score.first <= nearEnough) scored.emplace_back(score, k.entry);
    }
  }
  std::stable_sort(scored.begin(), scored.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<const GearSet*> closest;
  for (std::size_t i = 0; i < scored.size() && i < kMaxSuggestions; ++i)
    closest.push_back(scored[i].second);
  return closest;
}

}  // namespace

std::string GearSetKey(std::string_view text) {
  std::string key;
  for (const char c : text)
    if (const char k = KeyCharacter(c)) key += k;
  return key;
}

GearSetLookup LookUpGearSet(std::string_view typed, std::span<const GearSet> own) {
  return GearSetFinder(own).LookUp(typed);
}

struct GearSetFinder::Keys {
  KeyedList own;
};

GearSetFinder::GearSetFinder(std::span<const GearSet> own)
    : keys_(std::make_unique<const Keys>(Keys{KeyedListOf(own)})) {}

GearSetFinder::~GearSetFinder() = default;

GearSetLookup GearSetFinder::LookUp(std::string_view typed) const {
  const std::string key = GearSetKey(typed);
  if (key.empty()) return {};
  for (const bool prefix : {false, true}) {
    std::vector<const GearSet*> found;
    AddFitting(KeyedCatalogue(), key, prefix, found);
    AddFitting(keys_->own, key, prefix, found);
    if (!found.empty()) return Decided(std::move(found));
  }
  return {GearSetLookupOutcome::Unknown, Closest(keys_->own, typed, key)};
}

std::vector<const GearSet*> SearchGearSets(std::string_view typed, std::span<const GearSet> own) {
  const std::string key = GearSetKey(typed);
  if (key.empty()) return {};
  const KeyedList ownKeyed = KeyedListOf(own);
  std::vector<const GearSet*> found;
  for (const KeyedList* list : {&KeyedCatalogue(), &ownKeyed}) {
    for (const Keyed& k : list->entries) {
      if (std::any_of(k.keys.begin(), k.keys.end(), [&key](const std::string& form) {
            return form.find(key) != std::string::npos;
          }))
        found.push_back(k.entry);
    }
  }
  return found;
}

}  // namespace ratiokit
