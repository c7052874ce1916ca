// ruincity-storygraph: lists, checks and edits one story-graph asset. An edit renumbers the node
// ids behind it and rewrites every link, prints the ids it moved, and refuses (writing nothing)
// when it would leave a link to a removed node or move an id the code names.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "config/DataSources.h"
#include "config/LoadError.h"
#include "config/TableFileReader.h"
#include "config/graph/NewNodeGraph.h"
#include "config/validate/GraphRules.h"
#include "core/CryptoSettings.h"
#include "engine/FileRead.h"
#include "tools/cli/ToolCli.h"
#include "tools/storygraph/GraphEdit.h"

namespace {

constexpr const char* kUsage =
    "usage: ruincity-storygraph list FILE\n"
    "       ruincity-storygraph check FILE [--assets DIR [--settings FILE]]\n"
    "       ruincity-storygraph add FILE TYPE [--at INDEX]\n"
    "       ruincity-storygraph copy FILE INDEX [--at INDEX]\n"
    "       ruincity-storygraph remove FILE INDEX\n"
    "       ruincity-storygraph format FILE\n"
    "       ruincity-storygraph --help | --version\n"
    "  list    prints each node: index, type, id (a key node: its key), first line\n"
    "  check   reads the graph; with --assets (a built assets folder) also checks it against the\n"
    "          tables, the language table and the pictures\n"
    "  add     inserts a new node of TYPE (at the end without --at)\n"
    "  copy    inserts a copy of node INDEX without its links (at the end without --at)\n"
    "  remove  removes node INDEX; refused while another node links to it\n"
    "  format  writes the file in its one form\n"
    "  An edit prints the ids it moves (\"10090_5 -> 10090_6\"); one that would move an id the code\n"
    "  names is refused and nothing is written.\n";

// Returns the exit code as well, so that main can report and leave in one statement.
int Usage(const std::string& message) {
  std::cerr << "ruincity-storygraph: " << message << "\n" << kUsage;
  return tools::kUsageError;
}

// Accepts plain digits, so "-1" and "+3" are refused and "007" gives 7. The limit of nine digits
// keeps the value at 999999999 or below, which fits a 32-bit int, so std::stoi cannot overflow. On
// failure `out` is left alone.
bool ParseIndex(const std::string& text, int& out) {
  if (text.empty() || text.size() > 9) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  out = std::stoi(text);
  return true;
}

// Returns null after printing the reason, so the caller just exits. A TableLoadError from parsing
// is turned into a message here; other exceptions pass through.
std::unique_ptr<cfg::NewNodeGraph> Read(const std::string& file) {
  auto text = engine::ReadWholeFile(file);
  if (!text) {
    std::cerr << "storygraph: " << file << ": cannot be read\n";
    return nullptr;
  }
  try {
    return cfg::NewNodeGraph::Parse(file, *text);
  } catch (const cfg::TableLoadError& e) {
    std::cerr << "storygraph: " << e.error.ToString() << "\n";
    return nullptr;
  }
}

// Writes beside the file and renames over it, so a failed write leaves the old file.
bool Write(const std::string& file, const cfg::NewNodeGraph& graph) {
  const std::string temp = file + ".tmp";
  {
    // The inner scope closes the stream before the rename. Binary mode keeps line ends as ToJson
    // gives them, whatever the platform.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << graph.ToJson();
    // Pushes buffered bytes out now, so a full disk shows up in the test below and not in the
    // destructor, which would swallow it.
    out.flush();
    if (!out) {
      std::cerr << "storygraph: " << temp << ": cannot be written\n";
      std::filesystem::remove(temp);
      return false;
    }
  }
  std::error_code ec;
  // The error_code form reports failure without throwing, which lets the temporary file be removed
  // below.
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    // Printed before the cleanup, because remove overwrites `ec`.
    std::cerr << "storygraph: " << file << ": cannot be replaced: " << ec.message() << "\n";
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

// Returns the exit code: 0 when there are neither load errors nor violations, otherwise 1.
// `settings` is taken by value so that the default path can be filled in.
int Check(const std::string& file, const cfg::NewNodeGraph& graph, const std::string& assets, std::string settings) {
  // Parsing has already succeeded by this point, so without a folder to compare with the graph
  // passes.
  if (assets.empty()) {
    std::cout << file << ": " << graph.nodes.size() << " nodes read (no --assets: the tables are not checked)\n";
    return 0;
  }
  if (settings.empty()) settings = assets + "/settings/crypto.json";
  auto text = engine::ReadWholeFile(settings);
  // Stays empty when the file itself could not be read; the message then ends after "crypto
  // settings".
  std::string why;
  auto crypto = text ? core::CryptoSettings::Parse(*text, &why) : std::nullopt;
  if (!crypto) {
    std::cerr << "storygraph: " << settings << ": cannot read the crypto settings " << why << "\n";
    return 1;
  }
  cfg::LoadOptions load;
  load.cipher = cfg::TableCipher::FromSettings(*crypto);
  load.sources = cfg::DataSources::FromFolders(assets, assets);
  cfg::TableFileReader reader(load);
  // Load errors are collected and printed, and the graph is still checked against the tables that
  // LoadEach returns, so one run can show both kinds of problem.
  std::vector<cfg::LoadError> errors;
  auto tables = cfg::Tables::LoadEach(reader.AsLoader(), errors);
  for (const cfg::LoadError& e : errors) std::cerr << "storygraph: load error: " << e.ToString() << "\n";
  cfg::validate::ValidationReport report;
  cfg::validate::CheckGraphs(*tables, {{file, &graph}}, cfg::validate::SpritesInFolder(assets), report);
  for (const auto& v : report.Violations()) std::cout << "violation: " << v.ToString() << "\n";
  std::cout << file << ": " << graph.nodes.size() << " nodes, " << report.Violations().size() << " violations\n";
  // A table that failed to load fails the check even with no violations, since the graph was then
  // compared with incomplete data.
  return report.Empty() && errors.empty() ? 0 : 1;
}

}  // namespace

// Works in three stages: sort the arguments into options and positionals, check that they fit the
// command, then read the file and run it. Wrong usage is thus reported before the file is touched.
// Exit codes are 0 for success, 1 for a failed read, check, edit or write, and kUsageError for bad
// arguments.
int main(int argc, char** argv) {
  std::vector<std::string> args;
  std::string assets, settings, at;
  // Options may stand before, between or after the positionals, and a repeated option keeps its
  // last value.
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (tools::AnswersInfoFlag(arg, kUsage, "ruincity-storygraph")) return 0;
    if (arg == "--assets" || arg == "--settings" || arg == "--at") {
      // An empty value is refused because an empty string later means that the option was not
      // given.
      if (i + 1 >= argc || !*argv[i + 1]) return Usage(arg + " needs a value");
      (arg == "--assets" ? assets : arg == "--settings" ? settings : at) = argv[++i];
    } else if (arg.rfind("--", 0) == 0) {
      return Usage("unknown option " + arg);
    } else {
      args.push_back(arg);
    }
  }
  if (args.empty()) return Usage("a command is needed");
  const std::string command = args[0];
  // Counts the command too: "add FILE TYPE" is three arguments, so n is 2. An empty result means
  // the count is right; this is what makes args[1] and args[2] valid to read below.
  auto needs = [&](std::size_t n, const char* what) { return args.size() == n + 1 ? std::string() : what; };
  std::string wrong;
  if (command == "list" || command == "format" || command == "check")
    wrong = needs(1, "needs one FILE");
  else if (command == "add")
    wrong = needs(2, "add needs FILE and TYPE");
  else if (command == "copy")
    wrong = needs(2, "copy needs FILE and INDEX");
  else if (command == "remove")
    wrong = needs(2, "remove needs FILE and INDEX");
  else
    return Usage("unknown command " + command);
  if (!wrong.empty())
    return Usage(command == "list" || command == "format" || command == "check" ? command + " " + wrong : wrong);
  // Options that do not belong to the command are refused and not silently ignored.
  if (!at.empty() && command != "add" && command != "copy") return Usage("--at belongs to add and copy");
  if ((!assets.empty() || !settings.empty()) && command != "check") return Usage("--assets belongs to check");
  // -1 is the "at the end" value of AddNode and CopyNode. ParseIndex cannot produce it, so it
  // stands for a missing --at alone.
  int atIndex = -1, index = -1;
  if (!at.empty() && !ParseIndex(at, atIndex)) return Usage("--at needs a node index");
  if ((command == "copy" || command == "remove") && !ParseIndex(args[2], index))
    return Usage(command + " needs a node index, not " + args[2]);

  const std::string& file = args[1];
  auto graph = Read(file);
  if (!graph) return 1;
  if (command == "list") {
    for (const std::string& line : storygraph::ListNodes(*graph)) std::cout << line << "\n";
    return 0;
  }
  if (command == "check") return Check(file, *graph, assets, settings);
  // No edit is needed: reading and writing back is enough, because ToJson decides the layout.
  if (command == "format") return Write(file, *graph) ? 0 : 1;

  storygraph::EditResult result;
  if (command == "add")
    result = storygraph::AddNode(*graph, args[2], atIndex);
  else if (command == "copy")
    result = storygraph::CopyNode(*graph, index, atIndex);
  else
    result = storygraph::RemoveNode(*graph, index);
  // The edit ran on the graph in memory, so leaving here keeps the file as it was.
  if (!result.ok) {
    std::cerr << "storygraph: " << file << ": refused: " << result.error << "; nothing was written\n";
    return 1;
  }
  // Written before the moves are printed, so a "moved" line describes ids that are already in the
  // file.
  if (!Write(file, *graph)) return 1;
  for (const std::string& s : result.shifted) std::cout << "moved " << s << "\n";
  std::cout << file << ": " << command << " done, " << graph->nodes.size() << " nodes\n";
  return 0;
}
