#pragma once
// Base of every node of a story graph.
#include <string_view>

namespace cfg {

class GraphNode {
 public:
  virtual ~GraphNode() = default;
  // The node's kind as the asset names it ("StartNode", "KeyNode", ...).
  virtual std::string_view Kind() const = 0;
};

}  // namespace cfg
