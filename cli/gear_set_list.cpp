#include "cli/gear_set_list.h"

#include <algorithm>

#include "catalogue/gear_set_lookup.h"
#include "cli/json_writer.h"
#include "export/csv_writer.h"

namespace ratiokit {
namespace {

// Every set the list shows, the built-in ones first.
std::vector<const GearSet*> Listed(std::span<const GearSet> own) {
  std::vector<const GearSet*> all;
  for (const GearSet& e : GearSetCatalogue()) all.push_back(&e);
  for (const GearSet& e : own) all.push_back(&e);
  return all;
}

// The set's ratios up to its last gear; one it holds none for in between shows as "-".
std::span<const std::string_view> ShownRatios(const GearSet& e) {
  std::span<const std::string_view> texts = GearTexts(e);
  while (!texts.empty() && IsAbsentGear(texts.back())) texts = texts.first(texts.size() - 1);
  return texts;
}

std::string TextList(std::span<const GearSet> own) {
  const std::vector<const GearSet*> listed = Listed(own);
  const GearSetFinder finder(own);
  std::size_t pathWidth = 0, nameWidth = 0;
  for (const GearSet* e : listed) {
    pathWidth = std::max(pathWidth, GearSetPath(*e).size());
    nameWidth = std::max(nameWidth, e->name.size());
  }
  std::string out;
  for (const GearSet* e : listed) {
    const std::string path = GearSetPath(*e);
    out += path;
    out.append(pathWidth + 2 - path.size(), ' ');
    out += e->name;
    out.append(nameWidth + 1 - e->name.size(), ' ');
    for (std::string_view ratio : ShownRatios(*e)) {
      out += ' ';
      out += IsAbsentGear(ratio) ? "-" : ratio;
    }
    // A name that another set has too picks neither: say what does.
    const GearSetLookup byName = finder.LookUp(e->name);
    if (byName.outcome != GearSetLookupOutcome::Found || byName.entries.front() != e)
      out += "  (shared name: --gear-set \"" + NameToType(*e, finder) + "\")";
    out += '\n';
  }
  return out;
}

std::string JsonList(std::span<const GearSet> own) {
  const GearSetFinder finder(own);
  std::string out;
  JsonWriter json(out);
  json.BeginArray();
  for (const GearSet* e : Listed(own)) {
    json.BeginObject();
    json.Member("maker", GearSetMaker(*e));
    json.Member("path", GearSetPath(*e));
    json.Member("caption", e->caption);
    json.Member("name", e->name);
    json.Member("name_to_type", NameToType(*e, finder));
    json.Member("handler", e->handler);
    json.Key("ratios");
    json.BeginArray();
    for (std::string_view ratio : GearTexts(*e)) {
      if (IsAbsentGear(ratio)) {
        json.Null();
      } else {
        json.Number(ratio);
      }
    }
    json.EndArray();
    json.EndObject();
  }
  json.EndArray();
  out += '\n';
  return out;
}

std::string CsvList(std::span<const GearSet> own) {
  const std::vector<const GearSet*> listed = Listed(own);
  const GearSetFinder finder(own);
  std::size_t gears = 6;
  for (const GearSet* e : listed) gears = std::max(gears, GearTexts(*e).size());
  std::vector<std::string> header = {"maker", "path", "caption", "name", "name_to_type", "handler"};
  for (std::size_t g = 1; g <= gears; ++g) header.push_back("ratio" + std::to_string(g));
  std::string out;
  AppendCsvRecord(out, header);
  for (const GearSet* e : listed) {
    std::vector<std::string> record = {std::string(GearSetMaker(*e)), GearSetPath(*e),
                                       std::string(e->caption),       std::string(e->name),
                                       NameToType(*e, finder),        std::string(e->handler)};
    for (std::string_view ratio : GearTexts(*e))
      record.emplace_back(IsAbsentGear(ratio) ? std::string_view() : ratio);
    record.resize(header.size());
    AppendCsvRecord(out, record);
  }
  return out;
}

}  // namespace

std::string NameToType(const GearSet& entry, std::span<const GearSet> own) {
  return NameToType(entry, GearSetFinder(own));
}

std::string NameToType(const GearSet& entry, const GearSetFinder& finder) {
  const std::string path = GearSetPath(entry);
  std::vector<std::string> forms = {std::string(entry.caption), std::string(entry.name)};
  for (std::size_t slash = path.find('/'); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    forms.push_back(path.substr(slash + 1));
  }
  std::string best = path;
  for (const std::string& form : forms) {
    if (form.size() >= best.size()) continue;
    const GearSetLookup lookup = finder.LookUp(form);
    if (lookup.outcome == GearSetLookupOutcome::Found && lookup.entries.front() == &entry)
      best = form;
  }
  return best;
}

std::string GearSetList(OutputFormat format, std::span<const GearSet> own) {
  switch (format) {
    case OutputFormat::Json:
      return JsonList(own);
    case OutputFormat::Csv:
      return CsvList(own);
    case OutputFormat::Text:
      break;
  }
  return TextList(own);
}

}  // namespace ratiokit
