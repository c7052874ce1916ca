/*
 * Writes two debug lines, the second naming the node by its nodeID.
 */
#include "config/graph/NewNode.h"

#include "engine/Log.h"

namespace cfg {

void NewNode::DoSomething() const {
  engine::log::Debug("Perform operation");
  engine::log::Debug("NewNode {}: the output myOutput is not connected", nodeID);
}

}  // namespace cfg
