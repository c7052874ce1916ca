#pragma once
// Rules over the shipped story graphs (Graphs/*.json), against the loaded tables. A fault is a
// violation named "<path>: node <index>" with the member at fault:
//   Graphs/npc_10090.json: node 12, field "nextNode": the nextNode chain comes back to node 9
#include <string>
#include <vector>

#include "config/Tables.h"
#include "config/graph/NewNodeGraph.h"
#include "config/validate/ArtCheck.h"
#include "config/validate/ValidationReport.h"

namespace cfg::validate {

struct GraphAsset {
  std::string path;
  const NewNodeGraph* graph = nullptr;
};

// Each graph belongs to a story NPC (TbNPC Type 2), one graph per NPC, with an entry node;
// links name nodes of this graph and no nextNode chain runs in a circle; lines have a speaker
// kind of 1 to 4 (kind 4 names a TbNPC row) and a text with its Chinese and English rows in
// TbLanguage; key nodes hold a story key (1 to 35); ranges run low to high (affection within
// 0-100); changePro is "propertyId|amount" groups joined by '$', each getItem and needItem
// entry "itemId|count", the ids rows of their tables; changeBg a picture that exists (when
// `exists` is set); voice blank or a sound name; resultType a result, and an ending (a step
// with a result) one whose TbResult row has FinishGame. The graph of NPC 10090 holds the
// endings its ending offer names.
void CheckGraphs(const Tables& tables, const std::vector<GraphAsset>& graphs, const SpriteExists& exists,
                 ValidationReport& report);

}  // namespace cfg::validate
