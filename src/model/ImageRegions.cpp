#include "model/ImageRegions.h"

#include <utility>
#include <vector>

#include "model/ConfigurationDocument.h"
#include "model/ImageMap.h"
#include "model/SectionTree.h"

namespace vkm {
namespace {

// A block of the image: one field (count 1) or a table of records. Bytes
// outside every block are reserved.
struct Region {
  std::size_t offset;
  std::size_t size;  // of the field, or of one record
  int count;
  std::string name;     // the field, or the table before its record number
  int firstNode;        // the section of record 1 when records are sections
  int recordsWithNode;  // how many records are sections of their own
};

Region Field(std::size_t offset, std::size_t size, std::string name) {
  return {offset, size, 1, std::move(name), -1, 0};
}

Region Table(const RecordTable& table, std::string name) {
  return {table.offset, table.size, table.count, std::move(name), -1, 0};
}

Region SectionTable(const RecordTable& table, int firstNode, int recordsWithNode, std::string name = "") {
  return {table.offset, table.size, table.count, std::move(name), firstNode, recordsWithNode};
}

const std::vector<Region>& Regions() {
  static const std::vector<Region> kRegions = {
      Field(0, kSignatureSize, "signature"),
      SectionTable(kSimRecords, kNodeSim1, kSimRecords.count),
      Field(kConnectionsCommonOffset, kConnectionsCommonSize, NodeCaption(kNodeConnectionsCommon)),
      Field(kAdminPasswordOffset, kAdminPasswordSize, "administrative password"),
      Field(kDtmfPasswordOffset, kDtmfPasswordSize, "DTMF password"),
      Field(kSmsPasswordOffset, kSmsPasswordSize, "SMS password"),
      SectionTable(kConnectionRecords, kNodeConnection1, kConnectionRecords.count),
      Field(kInputsCommonOffset, kInputsCommonSize, NodeCaption(kNodeInputsCommon)),
      SectionTable(kInputRecords, kNodeInput1, kNodeOutputs - kNodeInput1, NodeCaption(kNodeInputsCommon) + " record"),
      SectionTable(kOutputRecords, kNodeOutput1, kOutputRecords.count),
      Table(kScenarioRecords, NodeCaption(kNodeScenarios) + " record"),
      Field(kClockOffset, kClockSize, NodeCaption(kNodeClock)),
      Table(kSchedulerRows, NodeCaption(kNodeClock) + " row"),
      Field(kPowerOffset, kPowerSize, NodeCaption(kNodePower)),
      Field(kGprsCommonOffset, kGprsCommonSize, NodeCaption(kNodeGprsCommon)),
      SectionTable(kServerRecords, kNodeServer1, kServerRecords.count),
      Field(kRegistratorOffset, kRegistratorSize, NodeCaption(kNodeRegistrator)),
      Table(kPerimeterRecords, NodeCaption(kNodeArmIn) + " perimeter"),
      Table(kTouchKeyRecords, NodeCaption(kNodeArmIn) + " key"),
  };
  return kRegions;
}

}  // namespace

std::string DescribeImageByte(std::size_t offset) {
  if (offset >= kImageSize) return std::string();
  for (const Region& region : Regions()) {
    if (offset < region.offset || offset >= region.offset + region.size * static_cast<std::size_t>(region.count)) {
      continue;
    }
    const int record = static_cast<int>((offset - region.offset) / region.size) + 1;
    const std::size_t within = (offset - region.offset) % region.size;
    std::string text;
    if (record <= region.recordsWithNode) {
      text = NodeCaption(region.firstNode + record - 1);
    } else if (region.count > 1) {
      text = region.name + " " + std::to_string(record);
    } else {
      text = region.name;
    }
    if (region.size > 1) text += " +" + std::to_string(within);
    return text;
  }
  return "reserved";
}

}  // namespace vkm
