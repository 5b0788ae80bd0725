// orvanta-cli commission against the simulated controller: the lines it
// prints, its exit status, the certificate read back (pdftotext), its font
// embedded (pdffonts), its QR code decoded (zbarimg), the JSON parsed, the
// history of a controller, a technician answering on the terminal, and a run
// killed midway whose finished steps the journal keeps.
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "cli_process.h"
#include "commissioning/journal.h"
#include "common/run_cli.h"
#include "common/temp_dir.h"
#include "sim/control_commands.h"
#include "sim/pty_host.h"

namespace {

using namespace orvanta;
using namespace orvanta::commissioning;

// The output of a shell command line the test builds from fixed words and
// its own file names.
std::string Capture(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

bool Have(const char* tool) { return !Capture(std::string("command -v ") + tool).empty(); }

class CommissionCommand : public testing::Test {
 protected:
  testutil::TempDir dir;
  std::unique_ptr<sim::PtyHost> host;
  std::string imei;

  void SetUp() override {
    sim::Options options;
    options.liveIntervalMs = 300;  // a new report now and then, for the memory step
    host = std::make_unique<sim::PtyHost>(options);
    ASSERT_TRUE(host->Start());
    imei = host->Inspect([](const sim::Controller& c) { return std::string(c.Status().imei); });
  }
  void TearDown() override { host->Stop(); }

  void Control(const std::string& command) {
    EXPECT_FALSE(host->Modify([&](sim::Controller& c) { return sim::ApplyControlCommand(command, c); }));
  }
  std::vector<std::string> Environment() const { return {"ORVANTA_PASSWORD=", "ORVANTA_HOME=" + dir.path().string()}; }
  std::string File(const char* name) const { return (dir / name).string(); }
  std::vector<std::string> Commission(std::vector<std::string> more) const {
    std::vector<std::string> args{"--port", host->DevicePath(), "commission", "--journal", File("production.sqlite"),
                                  "--report-timeout", "20"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }
};

TEST_F(CommissionCommand, WritesACertificateThatReadsBack) {
  for (const char* tool : {"pdftotext", "pdffonts", "pdftoppm", "zbarimg"})
    ASSERT_TRUE(Have(tool)) << tool << " is missing: scripts/install-deps.sh installs poppler-utils and zbar-tools";
  const testutil::CliResult r = testutil::RunCli(
      Commission({"--non-interactive", "--vehicle-plate", "А123ВС 77", "--vin", "XTA21099071234567", "--make-model",
                  "ГАЗель Next", "--customer", "ООО «Вектор»", "--technician", "Петров П. П.", "--pdf", File("c.pdf"),
                  "--json", File("c.json")}),
      Environment());
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("пройден\tПитание: Внешнее питание: "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("пропущен\tЗажигание - не проверялось"), std::string::npos) << r.out;
  // The command never asks the controller to suspend its GPRS connection,
  // which would keep the GSM step's server check from passing.
  EXPECT_EQ(host->Inspect([](const sim::Controller& c) { return c.Count().itemsByCode[kCodeSuspendGprs]; }), 0u);

  const nlohmann::json json = nlohmann::json::parse(testutil::ReadAll(File("c.json")));
  const std::string runId = json["run_id"];
  EXPECT_EQ(json["controller"]["imei"], imei);
  EXPECT_EQ(json["vehicle"]["make_model"], "ГАЗель Next");

  // Every value of every step is on the paper.
  const std::string text = Capture("pdftotext -layout " + File("c.pdf") + " -");
  for (const std::string& expected : {std::string("Сертификат ввода в эксплуатацию"), std::string("А123ВС 77"),
                                      std::string("XTA21099071234567"), std::string("ООО «Вектор»"), imei, runId})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " not in\n" << text;
  EXPECT_NE(Capture("pdffonts " + File("c.pdf")).find("DejaVuSans"), std::string::npos);
  for (const std::string& line : [&] {
         std::vector<std::string> lines;
         std::string all = Capture("pdffonts " + File("c.pdf"));
         for (size_t at = 0, end; (end = all.find('\n', at)) != std::string::npos; at = end + 1)
           lines.push_back(all.substr(at, end - at));
         return lines;
       }())
    if (line.starts_with("DejaVu")) EXPECT_NE(line.find(" yes "), std::string::npos) << "not embedded: " << line;

  Capture("pdftoppm -r 150 -f 1 -l 1 -png " + File("c.pdf") + " " + File("page"));
  EXPECT_EQ(Capture("zbarimg --quiet --raw " + File("page-1.png")), "IMEI:" + imei + " RUN:" + runId + "\n");

  // The history of the controller and of the vehicle lists the run.
  const testutil::CliResult history =
      testutil::RunCli({"commission", "--journal", File("production.sqlite"), "--history", imei}, Environment());
  EXPECT_EQ(history.status, 0);
  EXPECT_NE(history.out.find("\tpassed\t" + runId + "\t" + imei + "\tА123ВС 77\t"), std::string::npos) << history.out;
  // ... and its certificate can be written again, in English.
  const testutil::CliResult again = testutil::RunCli(
      {"commission", "--journal", File("production.sqlite"), "--run", runId, "--pdf", File("en.pdf"),
       "--certificate-language", "en"},
      Environment());
  ASSERT_EQ(again.status, 0) << again.err;
  const std::string english = Capture("pdftotext " + File("en.pdf") + " -");
  EXPECT_NE(english.find("Commissioning certificate"), std::string::npos);
  // Every value of every step is on the paper (the JSON gives words in English).
  std::string flat;  // the table wraps its cells: compare without line breaks and runs of spaces
  for (char c : english) {
    if (c == '\n') c = ' ';
    if (c == ' ' && !flat.empty() && flat.back() == ' ') continue;
    flat += c;
  }
  for (const auto& step : json["steps"])
    for (const auto& [key, value] : step["values"].items())
      EXPECT_NE(flat.find(value.get<std::string>()), std::string::npos) << key << "=" << value << " not in\n" << english;
  EXPECT_NE(flat.find("External power: "), std::string::npos);

}

TEST_F(CommissionCommand, ExitStatusSaysWhetherAStepFailed) {
  Control("supply 8.2");
  const testutil::CliResult failed = testutil::RunCli(Commission({"--non-interactive", "--json", File("r.json")}), Environment());
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.out.find("не пройден\tПитание"), std::string::npos) << failed.out;
  // What was measured is written all the same.
  EXPECT_EQ(nlohmann::json::parse(testutil::ReadAll(File("r.json")))["result"], "failed");

  struct Refused {
    std::vector<std::string> args;
    const char* message;
  } refused[] = {{{"--vin", "XTA2109907123456O"}, "--vin: буквы I, O и Q в VIN не используются"},
                 {{"--odometer", "12 000"}, "--odometer: пробег вводится целым числом километров"},
                 {{"--vehicle-plate", "А123/77"}, "--vehicle-plate: госномер не может содержать символы"},
                 {{"--certificate-language", "de"}, "--certificate-language: expected ru or en"}};
  for (const Refused& r : refused) {
    const testutil::CliResult result = testutil::RunCli(Commission(r.args), Environment());
    EXPECT_EQ(result.status, 2) << r.message;
    EXPECT_NE(result.err.find(r.message), std::string::npos) << result.err;
  }

  host->Stop();  // nobody answers
  const testutil::CliResult silent =
      testutil::RunCli(Commission({"--non-interactive", "--connect-timeout", "1"}), Environment());
  EXPECT_EQ(silent.status, 1) << silent.out << silent.err;
}

TEST_F(CommissionCommand, AsksTheTechnicianOnTheTerminal) {
  testutil::CliProcess cli(Commission({"--pdf", File("c.pdf"), "--vehicle-plate", "А001АА 99"}), Environment());
  // The technician does what they are told, as they read it.
  const struct {
    const char* prompt;
    const char* command;  // on the vehicle
    const char* answer;   // on the terminal
  } script[] = {{"> Включите зажигание", "ignition on", nullptr},
                {"> Выключите зажигание", "ignition off", nullptr},
                {"> Пошевелите контроллер", "motion on", nullptr},
                {"> Выход OUT1 включен. Нагрузка сработала?", nullptr, "д"},
                {"> Выход OUT2 включен. Нагрузка сработала?", nullptr, "y"},
                {"> Выход OUT3 включен. Нагрузка сработала?", nullptr, "н"},
                {"> Повторить шаг «Выход OUT3»?", nullptr, "р"},
                {"> Выход OUT3 включен. Нагрузка сработала?", nullptr, "да"},
                {"> Выход OUT4 включен. Нагрузка сработала?", nullptr, "п нагрузка не подключена"},
                {"> Выход OUT5 включен. Нагрузка сработала?", nullptr, "д"}};
  // The simulated vehicle's ignition line is sound and off, it stands still.
  Control("ignition off");
  Control("motion off");
  for (const auto& step : script) {
    ASSERT_TRUE(cli.WaitFor(step.prompt)) << step.prompt << " never came:\n" << cli.Output();
    if (step.command) Control(step.command);
    if (step.answer) cli.Say(step.answer);
  }
  EXPECT_EQ(cli.Wait(), 0) << cli.Output();
  const std::string& out = cli.Output();
  EXPECT_NE(out.find("не пройден\tВыход OUT3"), std::string::npos);
  EXPECT_NE(out.find("пройден\tВыход OUT3: Включение и выключение: да; Нагрузка сработала: да"), std::string::npos);
  EXPECT_NE(out.find("пропущен\tВыход OUT4"), std::string::npos) << out;
  EXPECT_NE(out.find("нагрузка не подключена"), std::string::npos);
  EXPECT_NE(out.find("пройден\tЗажигание: Включение замечено: да; Выключение замечено: да"), std::string::npos);
}

TEST_F(CommissionCommand, AKilledRunKeepsItsFinishedSteps) {
  std::string runId;
  Control("ignition off");
  {
    testutil::CliProcess cli(Commission({}), Environment());
    ASSERT_TRUE(cli.WaitFor("> Включите зажигание")) << cli.Output();
    cli.Kill();
  }
  const testutil::CliResult history =
      testutil::RunCli({"commission", "--journal", File("production.sqlite"), "--history", imei}, Environment());
  ASSERT_EQ(history.status, 0) << history.err;
  const size_t at = history.out.find("\tunfinished\t");
  ASSERT_NE(at, std::string::npos) << history.out;
  runId = history.out.substr(at + 12, 36);
  const auto kept = CommissioningJournal(File("production.sqlite")).Load(runId);
  ASSERT_TRUE(kept);
  for (const StepOutcome& s : kept->steps) {
    const bool beforeIgnition = s.step.kind <= StepKind::kMemory;
    EXPECT_EQ(s.state, beforeIgnition ? StepState::kPassed : StepState::kWaiting) << StepKey(s.step);
  }
}

}  // namespace
