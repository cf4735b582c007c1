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
  int node;             // the section whose panel holds the block; -1 for none
};

Region Field(std::size_t offset, std::size_t size, std::string name, int node) {
  return {offset, size, 1, std::move(name), -1, 0, node};
}

Region Table(const RecordTable& table, std::string name, int node) {
  return {table.offset, table.size, table.count, std::move(name), -1, 0, node};
}

// Records beyond those with a section of their own belong to `node`.
Region SectionTable(const RecordTable& table, int firstNode, int recordsWithNode, std::string name = "",
                    int node = -1) {
  return {table.offset, table.size, table.count, std::move(name), firstNode, recordsWithNode, node};
}

const std::vector<Region>& Regions() {
  static const std::vector<Region> kRegions = {
      Field(0, kSignatureSize, "сигнатура", -1),
      SectionTable(kSimRecords, kNodeSim1, kSimRecords.count),
      Field(kConnectionsCommonOffset, kConnectionsCommonSize, NodeCaption(kNodeConnectionsCommon),
            kNodeConnectionsCommon),
      // The passwords are edited on the common connection parameters.
      Field(kAdminPasswordOffset, kAdminPasswordSize, "пароль администратора", kNodeConnectionsCommon),
      Field(kDtmfPasswordOffset, kDtmfPasswordSize, "пароль DTMF", kNodeConnectionsCommon),
      Field(kSmsPasswordOffset, kSmsPasswordSize, "пароль SMS", kNodeConnectionsCommon),
      SectionTable(kConnectionRecords, kNodeConnection1, kConnectionRecords.count),
      Field(kInputsCommonOffset, kInputsCommonSize, NodeCaption(kNodeInputsCommon), kNodeInputsCommon),
      SectionTable(kInputRecords, kNodeInput1, kNodeOutputs - kNodeInput1, NodeCaption(kNodeInputsCommon) + " запись",
                   kNodeInputsCommon),
      SectionTable(kOutputRecords, kNodeOutput1, kOutputRecords.count),
      Table(kScenarioRecords, NodeCaption(kNodeScenarios) + " запись", kNodeScenarios),
      Field(kClockOffset, kClockSize, NodeCaption(kNodeClock), kNodeClock),
      Table(kSchedulerRows, NodeCaption(kNodeClock) + " строка", kNodeClock),
      Field(kPowerOffset, kPowerSize, NodeCaption(kNodePower), kNodePower),
      Field(kGprsCommonOffset, kGprsCommonSize, NodeCaption(kNodeGprsCommon), kNodeGprsCommon),
      SectionTable(kServerRecords, kNodeServer1, kServerRecords.count),
      Field(kRegistratorOffset, kRegistratorSize, NodeCaption(kNodeRegistrator), kNodeRegistrator),
      Table(kPerimeterRecords, NodeCaption(kNodeArmIn) + " периметр", kNodeArmIn),
      Table(kTouchKeyRecords, NodeCaption(kNodeArmIn) + " ключ", kNodeArmIn),
  };
  return kRegions;
}

const Region* RegionOf(std::size_t offset) {
  for (const Region& region : Regions()) {
    if (offset >= region.offset && offset < region.offset + region.size * static_cast<std::size_t>(region.count)) {
      return &region;
    }
  }
  return nullptr;
}

}  // namespace

int SectionOfImageByte(std::size_t offset) {
  const Region* region = RegionOf(offset);
  if (!region) return -1;
  const int record = static_cast<int>((offset - region->offset) / region->size) + 1;
  return record <= region->recordsWithNode ? region->firstNode + record - 1 : region->node;
}

std::string DescribeImageByte(std::size_t offset) {
  if (offset >= kImageSize) return std::string();
  if (const Region* found = RegionOf(offset)) {
    const Region& region = *found;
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
  return "резерв";
}

}  // namespace vkm
