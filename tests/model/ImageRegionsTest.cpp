/*
 * Checks DescribeImageByte, which names the section owning an image offset together with the
 * offset inside it. It numbers repeated records and rows and gives the reserved label to bytes no
 * section owns. One test checks the first and last bytes of sections; the other scans the whole
 * image and compares the reserved runs with a fixed list.
 */
#include "model/ImageRegions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/ConfigurationDocument.h"

namespace vkm {
namespace {

TEST(ImageRegions, NamesTheOwnerOfEachByte) {
  struct Case {
    std::size_t offset;
    const char* description;
  };
  // Each case sits at a section edge. For example, offset 75 is SIM1 +47 and 85 is SIM2 +9, so
  // SIM2 starts at 76. The end of the image gets an empty name.
  const Case cases[] = {
      {0, "сигнатура +0"},
      {8, "сигнатура +8"},
      {28, "SIM1 +0"},
      {75, "SIM1 +47"},
      {85, "SIM2 +9"},
      {124, "Общие параметры соединений +0"},
      {125, "Общие параметры соединений +1"},
      {132, "пароль администратора +0"},
      {140, "пароль администратора +8"},
      {141, "пароль DTMF +0"},
      {145, "пароль DTMF +4"},
      {146, "пароль SMS +0"},
      {154, "пароль SMS +8"},
      {156, "Соединение 1 +0"},
      {187, "Соединение 2 +0"},
      {403, "Соединение 8 +30"},
      {405, "Входы"},
      {408, "Вход 1 +0"},
      {1023, "Вход 7 +87"},
      {1024, "Входы запись 8 +0"},
      {1111, "Входы запись 8 +87"},
      {1112, "Выход 1 +0"},
      {1423, "Выход 6 +51"},
      {1424, "Сценарии управления запись 1 +0"},
      {1899, "Сценарии управления запись 14 +33"},
      {1900, "Часы, планировщик задач +0"},
      {1907, "Часы, планировщик задач +7"},
      {1908, "Часы, планировщик задач строка 1 +0"},
      {2035, "Часы, планировщик задач строка 8 +15"},
      {2036, "Питание, температура +0"},
      {2054, "Питание, температура +18"},
      {2072, "Общие параметры GPRS +0"},
      {2155, "Общие параметры GPRS +83"},
      {2196, "Сервер 1 +40"},
      {2287, "Сервер 3 +43"},
      {2288, "Регистратор +0"},
      {2302, "Регистратор +14"},
      {2303, "Вход [Arm In] периметр 1 +0"},
      {2494, "Вход [Arm In] периметр 4 +47"},
      {2496, "Вход [Arm In] ключ 1 +0"},
      {3519, "Вход [Arm In] ключ 32 +31"},
      {kImageSize, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DescribeImageByte(c.offset), c.description) << c.offset;
}

TEST(ImageRegions, ReservedAreExactlyTheRangesNoSectionOwns) {
  using Range = std::pair<std::size_t, std::size_t>;
  std::vector<Range> reserved;
  for (std::size_t offset = 0; offset < kImageSize; ++offset) {
    if (DescribeImageByte(offset) != "резерв") continue;
    // A reserved byte directly after the last run's end extends that run, and any other reserved
    // byte starts a new one. Each pair is therefore an inclusive first and last offset, such as
    // 9..27 between the signature's byte 8 and SIM1 at 28.
    if (!reserved.empty() && reserved.back().second + 1 == offset) {
      reserved.back().second = offset;
    } else {
      reserved.push_back({offset, offset});
    }
  }
  const std::vector<Range> expected = {{9, 27}, {126, 131}, {155, 155}, {404, 404},
                                       {406, 407}, {2055, 2071}, {2495, 2495}};
  EXPECT_EQ(reserved, expected);
}

}  // namespace
}  // namespace vkm
