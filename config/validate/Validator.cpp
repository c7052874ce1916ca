/*
 * Runs every content check over one assets folder and prints the findings as it goes. Tables are
 * loaded first, then the story graphs are parsed, and the rule, graph, picture and layout checks
 * read those results and add to one shared report. A table or graph that fails to load is counted
 * and the run goes on, so one call shows as many problems as it can. The returned summary carries
 * the counts from which the caller decides whether the folder passes.
 */
#include "config/validate/Validator.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "config/DataSources.h"
#include "config/TableFileReader.h"
#include "config/graph/NewNodeGraph.h"
#include "config/validate/ArtCheck.h"
#include "config/validate/GraphRules.h"
#include "config/validate/RuleSet.h"
#include "config/validate/SceneLayoutCheck.h"

namespace cfg::validate {

ValidatorSummary ValidateAssets(const ValidatorOptions& options, std::ostream& out) {
  ValidatorSummary summary;
  DataSources folder = DataSources::FromFolders(options.assets, options.assets);
  std::set<std::string> missing;
  LoadOptions load;
  load.cipher = options.cipher;
  // Notes which files were not there while the loader asks for them, so that absent and broken
  // tables can be told apart below. The lambda refers to folder and missing, which must outlive
  // the loading.
  load.sources.readTable = [&](const std::string& fileName) {
    auto text = folder.readTable(fileName);
    if (!text) missing.insert(fileName);
    return text;
  };
  TableFileReader reader(load);
  std::vector<LoadError> errors;
  auto tables = Tables::LoadEach(reader.AsLoader(), errors);
  for (const LoadError& error : errors) {
    bool isMissing = false;
    // An error names the file by its path while missing holds bare file names, hence the
    // TableFilePath conversion. An absent file is listed in summary.missing and does not also
    // count as a load error.
    for (const std::string& name : missing) isMissing = isMissing || error.file == TableFilePath(name);
    if (isMissing) continue;
    out << "load error: " << error.ToString() << "\n";
    ++summary.loadErrors;
  }
  for (const TableInfo& info : Tables::Infos()) {
    if (missing.count(info.fileName) != 0) summary.missing.push_back(info.fileName);
  }

  // Story graphs, in the order the loader indexes them.
  std::vector<AssetText> graphs = folder.graphAssets();
  std::sort(graphs.begin(), graphs.end(), [](const AssetText& a, const AssetText& b) { return a.path < b.path; });
  std::map<int, std::string> firstOfNpc;
  std::vector<std::unique_ptr<NewNodeGraph>> parsed;
  std::vector<GraphAsset> graphAssets;
  for (const AssetText& asset : graphs) {
    try {
      auto graph = NewNodeGraph::Parse(asset.path, asset.text);
      // emplace keeps the first entry, so with two graphs for NPC 7 the one whose path sorts first
      // is used and the other gets the note. A graph that fails to parse throws before this and
      // claims no NPC.
      auto [it, fresh] = firstOfNpc.emplace(graph->npcId, asset.path);
      if (!fresh)
        out << "note: " << asset.path << " is not used: " << it->second << " is the graph of NPC " << graph->npcId
            << "\n";
      // The raw pointer stays valid when the unique_ptr is moved, because the graph itself does
      // not move. parsed owns the graphs and must live until CheckGraphs is done. A duplicate is
      // added too, so it is still checked.
      graphAssets.push_back({asset.path, graph.get()});
      parsed.push_back(std::move(graph));
    } catch (const TableLoadError& e) {
      out << "load error: " << e.error.ToString() << "\n";
      ++summary.loadErrors;
    }
  }

  ValidationReport report;
  const RuleSet rules = DefaultRules();
  std::vector<const Rule*> skipped = rules.Run(*tables, report);
  // Pictures: table cells, code constants and layouts against the folder; the art sources.
  const SpriteExists exists = SpritesInFolder(options.assets);
  CheckGraphs(*tables, graphAssets, exists, report);
  // The code's own pictures belong to a complete folder (one that must hold every table).
  CheckTableSprites(*tables, exists, report, options.requireAll);
  CheckLayouts(options.assets, exists, report);
  CheckSceneViews(*tables, ReadSceneLayouts(*tables, options.assets), report);
  std::vector<std::string> warnings;
  // Icon problems reach the caller in two ways: violations go into report and fail the run, while
  // the returned warnings are only printed and counted.
  if (!options.content.empty()) warnings = CheckVendoredIcons(options.content, report);
  for (const std::string& w : warnings) out << "warning: " << w << "\n";
  summary.warnings = static_cast<int>(warnings.size());
  for (const Violation& violation : report.Violations()) out << "violation: " << violation.ToString() << "\n";
  summary.violations = static_cast<int>(report.Violations().size());
  summary.skippedRules = static_cast<int>(skipped.size());

  if (!summary.missing.empty()) {
    // The wording follows Passed: absent files fail the run only under requireAll.
    out << (options.requireAll ? "error" : "note") << ": " << summary.missing.size() << " of " << Tables::kCount
        << " table files are not shipped yet:";
    for (const std::string& name : summary.missing) out << " " << name;
    out << "\n";
  }
  if (!skipped.empty()) {
    out << "note: " << skipped.size() << " rules skipped because a table they need did not load:";
    for (const Rule* rule : skipped) out << "\n  " << rule->table << ": " << rule->name;
    out << "\n";
  }
  // Both totals count files found, including those that failed to load; the load error count
  // covers these.
  out << "validated " << (Tables::kCount - summary.missing.size()) << " tables and " << graphs.size()
      << " story graphs: " << summary.loadErrors << " load errors, " << summary.violations << " violations, "
      << rules.Rules().size() - skipped.size() << " of " << rules.Rules().size() << " rules run, " << summary.warnings
      << " warnings" << (options.content.empty() ? " (art sources not checked: no --content)" : "") << "\n";
  return summary;
}

}  // namespace cfg::validate
