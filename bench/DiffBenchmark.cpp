// The difference list on the window's thread: a few edited sections against
// the factory configuration (the usual compare), and the worst case, every
// byte of the image different.
//
//   build/bench/diff_benchmark

#include <benchmark/benchmark.h>

#include <random>

#include "model/ConfigurationDiff.h"
#include "model/FactoryImage.h"
#include "model/PanelSet.h"
#include "model/SectionTree.h"

namespace {

// Changes the factory image only through the panel round trip of two sections, plus one byte set
// directly, so the differences stay in a few places.
vkm::ConfigurationImage EditedSections() {
  vkm::ConfigurationDocument document;
  document.image = vkm::FactoryImage();
  vkm::PanelSet panels;
  vkm::ImageToPanel(document, vkm::kNodeSim1, panels);
  panels.sim.MaskEditPIN = "1234";
  vkm::PanelToImage(panels, vkm::kNodeSim1, document);
  vkm::ImageToPanel(document, vkm::kNodeInput1 + 2, panels);
  panels.input.ComboBoxSensName = "Окно";
  vkm::PanelToImage(panels, vkm::kNodeInput1 + 2, document);
  document.image[9] = 0x5A;  // a reserved byte
  return document.image;
}

// The fixed seed gives the same image on every run. Each byte is the low eight bits of one draw,
// so about one byte in 256 still equals the factory byte by chance.
vkm::ConfigurationImage RandomImage() {
  std::mt19937 random(410);
  vkm::ConfigurationImage image{};
  for (uint8_t& byte : image) byte = static_cast<uint8_t>(random());
  return image;
}

// The call to FactoryImage is inside the timed loop, so its cost is part of each measurement.
// DoNotOptimize keeps the difference list from being dropped as unused.
void BM_FewSectionsDiffer(benchmark::State& state) {
  const vkm::ConfigurationImage other = EditedSections();
  for (auto _ : state) benchmark::DoNotOptimize(vkm::Differences(vkm::FactoryImage(), other));
}
BENCHMARK(BM_FewSectionsDiffer)->Unit(benchmark::kMillisecond);

void BM_EveryByteDiffers(benchmark::State& state) {
  const vkm::ConfigurationImage other = RandomImage();
  for (auto _ : state) benchmark::DoNotOptimize(vkm::Differences(vkm::FactoryImage(), other));
}
BENCHMARK(BM_EveryByteDiffers)->Unit(benchmark::kMillisecond);

// Each iteration asks SectionDiffers about every node index from 0 to kNodeCount - 1, against the
// same edited image.
void BM_SectionMarks(benchmark::State& state) {
  const vkm::ConfigurationImage other = EditedSections();
  for (auto _ : state) {
    for (int node = 0; node < vkm::kNodeCount; ++node) {
      benchmark::DoNotOptimize(vkm::SectionDiffers(node, vkm::FactoryImage(), other));
    }
  }
}
BENCHMARK(BM_SectionMarks)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
