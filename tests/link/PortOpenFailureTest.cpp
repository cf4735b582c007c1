// Why a port would not open: the advice for each answer of the system, and
// real openings of the simulator's terminal, free, held and gone.

#include "link/PortOpenFailure.h"

#include <gtest/gtest.h>

#include <QSerialPort>

#include "SimulatorFixture.h"

namespace vkm::test {
namespace {

// QString from a UTF-8 literal, so that the Russian advice texts can be compared with QString
// methods such as startsWith.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Each row is {error, deviceAccessible, group} and the exact advice expected. With a group, the
// advice puts its name into the usermod command; an empty group gives the administrator sentence.
// PermissionError with deviceAccessible true gives the busy-port sentence instead, whatever the
// group.
TEST(PortOpenAdvice, OneSentencePerCause) {
  const struct {
    const char* what;
    PortOpenFailure failure;
    const char* advice;
  } cases[] = {
      {"no permission, group known",
       {QSerialPort::PermissionError, false, "dialout"},
       "Нет прав на доступ к порту: добавьте себя в группу dialout командой «sudo usermod -aG dialout $USER» и "
       "войдите в систему заново."},
      {"no permission, another group",
       {QSerialPort::PermissionError, false, "uucp"},
       "Нет прав на доступ к порту: добавьте себя в группу uucp командой «sudo usermod -aG uucp $USER» и войдите в "
       "систему заново."},
      {"no permission, group unknown",
       {QSerialPort::PermissionError, false, ""},
       "Нет прав на доступ к порту: попросите администратора открыть вам доступ к нему."},
      {"refused although the user may use it: held by another program",
       {QSerialPort::PermissionError, true, "dialout"},
       "Порт занят другой программой (например, службой управления модемами, которая опрашивает новые порты): "
       "закройте её и повторите попытку."},
      {"gone",
       {QSerialPort::DeviceNotFoundError, false, ""},
       "Порт не найден: устройство отключено или удалено. Подключите его и выберите порт из списка заново."},
      {"not answering",
       {QSerialPort::ResourceError, true, "dialout"},
       "Устройство порта не отвечает, возможно, его только что отключили: подключите его заново и повторите "
       "попытку."},
      {"already open here",
       {QSerialPort::OpenError, true, ""},
       "Порт уже открыт этой программой: дождитесь конца операции с контроллером."},
  };
  // Converted to std::string so that gtest prints both texts on a mismatch; `what` names the
  // failing row.
  for (const auto& c : cases) EXPECT_EQ(PortOpenAdvice(c.failure).toStdString(), c.advice) << c.what;
}

// For each of these five errors the advice is empty, even with a known group.
TEST(PortOpenAdvice, SilentWhenTheSystemToldNothingUseful) {
  for (const auto error : {QSerialPort::NoError, QSerialPort::UnknownError, QSerialPort::UnsupportedOperationError,
                           QSerialPort::TimeoutError, QSerialPort::NotOpenError}) {
    EXPECT_TRUE(PortOpenAdvice({error, false, "dialout"}).isEmpty()) << error;
  }
}

using TryOpenPortTest = SimulatorTest;

// The simulator's pseudo-terminal is a real serial device; nullopt from TryOpenPort means it
// opened.
TEST_F(TryOpenPortTest, AFreeTerminalOpensAndIsClosedAgain) {
  SimulatorProcess* sim = StartSimulator({});
  ASSERT_NE(sim, nullptr);
  const QString port = QString::fromStdString(sim->Port());
  // Run twice: the second call can only succeed if the first closed the port again.
  EXPECT_EQ(TryOpenPort(port), std::nullopt);
  // Closed again: a second trial finds it free.
  EXPECT_EQ(TryOpenPort(port), std::nullopt);
}

// A second QSerialPort in this process holds the terminal. The expected answer is PermissionError
// with deviceAccessible true, which the advice reports as a busy port.
TEST_F(TryOpenPortTest, ATerminalHeldByAnotherPortIsBusy) {
  SimulatorProcess* sim = StartSimulator({});
  ASSERT_NE(sim, nullptr);
  QSerialPort holder(QString::fromStdString(sim->Port()));
  ASSERT_TRUE(holder.open(QIODevice::ReadWrite));

  const std::optional<PortOpenFailure> failure = TryOpenPort(QString::fromStdString(sim->Port()));
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->error, QSerialPort::PermissionError);
  EXPECT_TRUE(failure->deviceAccessible);
  EXPECT_TRUE(PortOpenAdvice(*failure).startsWith(U("Порт занят другой программой")));

  // Once the holder closes, the same port opens, so the refusal came from the holder.
  holder.close();
  EXPECT_EQ(TryOpenPort(QString::fromStdString(sim->Port())), std::nullopt);
}

TEST_F(TryOpenPortTest, AMissingDeviceIsNotFound) {
  // Two shapes of missing name: an absolute path in the test directory, and a bare name that
  // QSerialPort resolves as a system port name. Both must give DeviceNotFoundError with
  // deviceAccessible false.
  const QString names[] = {QString::fromStdString(Path("no-such-port").string()), QStringLiteral("ttyVKMNOSUCHPORT")};
  for (const QString& name : names) {
    const std::optional<PortOpenFailure> failure = TryOpenPort(name);
    ASSERT_TRUE(failure.has_value()) << name.toStdString();
    EXPECT_EQ(failure->error, QSerialPort::DeviceNotFoundError) << name.toStdString();
    EXPECT_FALSE(failure->deviceAccessible) << name.toStdString();
  }
}

}  // namespace
}  // namespace vkm::test
