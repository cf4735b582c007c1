/*
 * Runs the form-captions tool as a shell command on a Qt Designer form written into the fixture's
 * temporary directory, then reads back the table file it generates. The first test feeds one form
 * that holds each caption rule and checks that every expected entry is present and that combo box
 * items, button texts and the label itself are absent. The second test checks the exit statuses: 1
 * for a form that cannot be parsed or does not exist, with no table file left behind, and 2 when
 * the form operand is missing.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "../files/FileTestSupport.h"
#include "RunVkmcfg.h"

namespace vkm {
namespace {

// A form that holds one case of each caption rule, and texts that must not
// become captions: the items of a combo box, a push button's text.
constexpr char kForm[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>FormA</class>
 <widget class="QWidget" name="FormA">
  <layout class="QVBoxLayout" name="layoutA">
   <item>
    <widget class="QGroupBox" name="outer">
     <property name="title"><string> &amp;Внешняя: </string></property>
     <layout class="QVBoxLayout" name="layoutOuter">
      <item>
       <widget class="QGroupBox" name="inner">
        <property name="title">
         <string> Внутренняя
группа </string>
        </property>
        <layout class="QVBoxLayout" name="layoutInner">
         <item>
          <widget class="QCheckBox" name="CheckOwn">
           <property name="text"><string>&amp;Флажок</string></property>
          </widget>
         </item>
         <item>
          <widget class="QLabel" name="labelEdit">
           <property name="text"><string>Поле &amp;&amp;  "текст" \ ввод :</string></property>
           <property name="buddy"><cstring>Edit</cstring></property>
          </widget>
         </item>
         <item>
          <widget class="QLineEdit" name="Edit"/>
         </item>
         <item>
          <widget class="QComboBox" name="ComboNamed">
           <property name="accessibleName"><string>Явное имя</string></property>
           <item><property name="text"><string>Пункт списка</string></property></item>
          </widget>
         </item>
         <item>
          <widget class="QLabel" name="labelCheck">
           <property name="text"><string>Подпись рядом</string></property>
           <property name="buddy"><cstring>CheckBeside</cstring></property>
          </widget>
         </item>
         <item>
          <widget class="QCheckBox" name="CheckBeside">
           <property name="text"><string>Свой текст</string></property>
          </widget>
         </item>
         <item>
          <widget class="Table" name="Grid">
           <column><property name="text"><string> №</string></property></column>
           <column><property name="text"><string/></property></column>
           <column><property name="text"><string>  Заголовок  </string></property></column>
          </widget>
         </item>
        </layout>
       </widget>
      </item>
     </layout>
    </widget>
   </item>
   <item>
    <widget class="QComboBox" name="ComboUnnamed">
     <item><property name="text"><string>Другой пункт</string></property></item>
    </widget>
   </item>
   <item>
    <widget class="QPushButton" name="Button">
     <property name="text"><string>Кнопка</string></property>
    </widget>
   </item>
  </layout>
 </widget>
 <customwidgets>
  <customwidget>
   <class>Table</class>
   <extends>QTableWidget</extends>
  </customwidget>
 </customwidgets>
</ui>
)";

// Each run's standard error goes to a "stderr" file in the fixture's directory, so failing
// assertions can print it.
class FormCaptionsTool : public test::TempDirTest {
 protected:
  int Run(const std::string& arguments) {
    // Every path is shell-quoted because the command is passed to the shell as one string.
    const std::string command = test::ShellQuote(FORM_CAPTIONS_PATH) + " " + arguments + " 2>" +
                                test::ShellQuote(Path("stderr").string());
    const int raw = std::system(command.c_str());
    // A run ended by a signal gives -1, which matches none of the expected statuses.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
};

TEST_F(FormCaptionsTool, TableFollowsTheRulesOfTheForm) {
  WriteAll(Path("FormA.ui"), kForm);
  ASSERT_EQ(Run(test::ShellQuote(Path("table.cpp").string()) + " " + test::ShellQuote(Path("FormA.ui").string())), 0)
      << ReadAll(Path("stderr"));
  const std::string table = ReadAll(Path("table.cpp"));
  // Traced from the form: the outer title " &Внешняя: " is trimmed, its mnemonic ampersand removed
  // and its trailing colon kept. The inner title's line break becomes a single space, and each
  // group title is joined to the next part with ": ". The buddy label "Поле &&  ..." gives the
  // Edit field its caption with "&&" reduced to "&", the double space collapsed and the trailing "
  // :" dropped. The quote and backslash are escaped for C++ source. CheckBeside keeps its own text
  // despite its buddy label. The Grid headings are trimmed, keep the empty one, and are emitted as
  // a separate kHeadings0 array.
  const char* const expected[] = {
      R"({"FormA", "CheckOwn", "Внешняя: Внутренняя группа: Флажок"})",
      R"({"FormA", "Edit", "Внешняя: Внутренняя группа: Поле & \"текст\" \\ ввод"})",
      R"({"FormA", "ComboNamed", "Внешняя: Внутренняя группа: Явное имя"})",
      R"({"FormA", "CheckBeside", "Внешняя: Внутренняя группа: Свой текст"})",
      R"(= {"№", "", "Заголовок"};)",
      R"({"FormA", "Grid", "Внешняя: Внутренняя группа", kHeadings0})",
  };
  for (const char* line : expected) EXPECT_NE(table.find(line), std::string::npos) << line << "\nin:\n" << table;
  // Combo box items, the combo box with no accessible name, the push button and the label widget
  // itself must not appear anywhere in the table.
  for (const char* absent : {"ComboUnnamed", "Пункт списка", "Другой пункт", "Button", "Кнопка", "\"labelEdit\""}) {
    EXPECT_EQ(table.find(absent), std::string::npos) << absent << "\nin:\n" << table;
  }
}

TEST_F(FormCaptionsTool, FailsOnAFormItCannotRead) {
  WriteAll(Path("Broken.ui"), "<ui><widget class=\"QWidget\" name=\"Broken\">");
  EXPECT_EQ(Run(test::ShellQuote(Path("table.cpp").string()) + " " + test::ShellQuote(Path("Broken.ui").string())), 1);
  EXPECT_NE(ReadAll(Path("stderr")).find("Broken.ui"), std::string::npos);
  EXPECT_EQ(Run(test::ShellQuote(Path("table.cpp").string()) + " " + test::ShellQuote(Path("Missing.ui").string())), 1);
  // A missing form leaves no table file behind.
  EXPECT_FALSE(std::filesystem::exists(Path("table.cpp")));
  // Only the output operand is given, which is a usage error with status 2.
  EXPECT_EQ(Run(test::ShellQuote(Path("table.cpp").string())), 2);
}

}  // namespace
}  // namespace vkm
