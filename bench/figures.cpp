// The figures of the real programs, each a ratio to a reference measured side by side in the
// same run: start-up, a long session to a file and through pipes, peak memory, heap allocations
// per pass, and quorvex-decode on a long listing. Absolute times on a shared machine are noise;
// each figure is the median of many rounds' ratios of two runs side by side.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// One stage of a pipeline: a program, its arguments and its environment additions.
struct Stage {
  // Looked up by execvp, so a bare name such as "cat" or "valgrind" is found on PATH. The lookup
  // happens after the change to workDir, so a relative path with a slash would be resolved from
  // there.
  std::string program;
  std::vector<std::string> arguments;
  // Each entry is a whole "NAME=value" string, the form that putenv takes. They are set in the
  // forked child only, so one stage's additions reach neither this process nor another stage.
  std::vector<std::string> environment;
};

// The time is that of the whole pipeline, and one stage that fails is enough to clear succeeded.
struct Outcome {
  double seconds = 0;
  bool succeeded = true;
};

// Runs the stages as one pipeline from inPath to outPath in workDir, and gives its wall time.
Outcome runPipeline(const std::vector<Stage> &stages, const std::string &inPath,
                    const std::string &outPath, const std::string &workDir) {
  // The clock starts before the first fork, so the time includes creating and loading the
  // processes, which is what the start-up figure compares.
  const auto start = Clock::now();
  std::vector<pid_t> children;
  // Between rounds of the loop, input is the descriptor that the next stage reads: the file at
  // first, then the read end of the pipe that the stage before it fills.
  int input = ::open(inPath.c_str(), O_RDONLY);
  for (std::size_t i = 0; i < stages.size(); ++i) {
    int pipeFds[2] = {-1, -1};
    const bool last = i + 1 == stages.size();
    if (!last && ::pipe(pipeFds) != 0)
      std::exit(1);
    const pid_t child = ::fork();
    if (child == 0) {
      const int output =
          last ? ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600) : pipeFds[1];
      ::dup2(input, 0);
      ::dup2(output, 1);
      // The change of directory follows the opening of both files, so relative inPath and outPath
      // are taken from the caller's directory and only the program itself sees workDir.
      if (::chdir(workDir.c_str()) != 0)
        ::_exit(127);
      // putenv keeps the pointer instead of copying the text. That holds here because the strings
      // belong to stages, which stays alive in the child until exec replaces it.
      for (const std::string &variable : stages[i].environment)
        ::putenv(const_cast<char *>(variable.c_str()));
      // The program's own name becomes argv[0], so Stage::arguments holds only what follows it.
      // The pointers borrow from the stage's strings.
      std::vector<const char *> argv = {stages[i].program.c_str()};
      for (const std::string &argument : stages[i].arguments)
        argv.push_back(argument.c_str());
      argv.push_back(nullptr);
      ::execvp(argv[0], const_cast<char *const *>(argv.data()));
      ::_exit(127);
    }
    children.push_back(child);
    ::close(input);
    // The parent gives up its write end before the next fork. If it stayed open here, or were
    // inherited by the next child, the reading stage would never see the end of its input.
    if (!last) {
      ::close(pipeFds[1]);
      input = pipeFds[0];
    }
  }
  Outcome outcome;
  // Waiting starts only when every stage is running. A wait inside the loop above would block for
  // good once a stage filled its pipe with nobody reading it yet.
  for (const pid_t child : children) {
    int status = 0;
    ::waitpid(child, &status, 0);
    // A stage killed by a signal counts as failed, as does one that could not change directory or
    // be executed, which ends with 127.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      outcome.succeeded = false;
  }
  outcome.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return outcome;
}

// Rounds of one run of each of two pipelines, one right after the other: the medians of the
// rounds' times and ratios. Two runs side by side share the machine's state of the moment, so
// their ratio varies far less than either time.
struct Comparison {
  // ratioOfRounds is not subject / reference. With rounds of 2 s against 1 s, 3 against 3 and 4
  // against 1, the medians are 3 and 1, but the ratios 2, 1 and 4 have the median 2, and that is
  // the figure.
  double subject = 0, reference = 0, ratioOfRounds = 0;
  double ratio() const { return ratioOfRounds; }
};

// Sorts its own copy, so the caller's order is kept. The list must not be empty. An odd count
// gives the true middle and an even one the upper of the two; the callers here use odd numbers of
// rounds.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

Comparison compare(int rounds, const std::vector<Stage> &subject, const std::string &subjectIn,
                   const std::vector<Stage> &reference, const std::string &referenceIn,
                   const std::string &workDir) {
  std::vector<double> a, b, ratios;
  for (int round = 0; round < rounds; ++round) {
    const Outcome first = runPipeline(subject, subjectIn, "/dev/null", workDir);
    const Outcome second = runPipeline(reference, referenceIn, "/dev/null", workDir);
    // A failed run's time means nothing, so one failure ends the whole program instead of entering
    // the medians.
    if (!first.succeeded || !second.succeeded) {
      std::fprintf(stderr, "figures: a run failed\n");
      std::exit(1);
    }
    a.push_back(first.seconds);
    b.push_back(second.seconds);
    ratios.push_back(first.seconds / second.seconds);
  }
  return {median(a), median(b), median(ratios)};
}

// The temporary stream is destroyed at the end of the statement, which flushes and closes the
// file, so a program started next can read all of it.
void writeFile(const std::string &path, const std::string &bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A pass is four answer lines, with four different passes taking turns. The final empty line is
// the same empty date answer that the start-up run gets, so zero passes would give exactly that
// input.
std::string sessionInput(int passes) {
  const char *answers[] = {"12/25/93\n8:00 p\n4\n2\n", "7/4/96\n9:30 p\n7\n6\n",
                           "1/2/89\n5:30 a\n25\n1\n", "6/15/94\n8:00 p\n7\n2\n"};
  std::string input;
  for (int pass = 0; pass < passes; ++pass)
    input += answers[pass % 4];
  return input + "\n";
}

// Each line is a date and a code, with the dates in several notations so that no single form
// decides the figure. There is no closing empty line: the listing ends where the file does.
std::string listingInput(int lines) {
  const char *rows[] = {"12/25/93 2019\n", "1988-01-01 18642\n", "6/15/1994 17912\n",
                        "7/4/96 946075\n", "1/2/89 692531\n"};
  std::string input;
  for (int line = 0; line < lines; ++line)
    input += rows[line % 5];
  return input;
}

// The header line comes on top of the rows, so rows counts records only. The cells mix date, time
// and duration notations, such as 60 and 1:00 for the same hour.
std::string tableInput(int rows) {
  const char *cells[] = {
      "12/25/93\t8:00 pm\t4\t60\tA Christmas Carol\n", "1996-07-04\t21:30\t7\t180\tFireworks\n",
      "1/2/1989\t5:30 am\t25\t30\tThe Early News\n", "6/15/94\t20:00\t7\t1:00\tA Film\n"};
  std::string input = "date\tstart\tchannel\tminutes\ttitle\n";
  for (int row = 0; row < rows; ++row)
    input += cells[row % 4];
  return input;
}

// A table of dates and codes for quorvex-decode --table.
std::string decodeTableInput(int rows) {
  const char *cells[] = {"12/25/93\t2019\n", "1988-01-01\t18642\n", "6/15/1994\t17912\n",
                         "7/4/96\t946075\n", "1/2/89\t692531\n"};
  std::string input = "date\tcode\n";
  for (int row = 0; row < rows; ++row)
    input += cells[row % 5];
  return input;
}

// A CSV table as a spreadsheet saves one: a byte-order mark, CR LF, times with seconds and
// every title in quotes, some holding commas or quotes, and one in a hundred a line break.
std::string csvTableInput(int rows) {
  const char *cells[] = {"12/25/93,08:00:00 PM,4,60,\"A Christmas Carol\"\r\n",
                         "1996-07-04,21:30:00,7,180,\"Fireworks, Live\"\r\n",
                         "1/2/1989,05:30:00 AM,25,30,\"The \"\"Early\"\" News\"\r\n",
                         "6/15/94,20:00,7,1:00:00,\"A Film\nin Two Lines\"\r\n"};
  // The literal is split after the byte-order mark because a hex escape takes every hex digit that
  // follows it, and the D of "Date" is one.
  std::string input = "\xEF\xBB\xBF"
                      "Date,Start,Channel,Minutes,Title\r\n";
  // Row 99 of each hundred takes the title with the line break and the others rotate through the
  // first three cells: row 98 takes cell 2, row 99 cell 3 and row 100 cell 1. A million rows thus
  // hold 10,000 records that span two lines.
  for (int row = 0; row < rows; ++row)
    input += cells[row % 100 == 99 ? 3 : row % 3];
  return input;
}

// A guide of programmes programmes on 20 channels, as guide software writes one.
// A guide with one comment of size bytes before its one programme: a token that no block of
// the reader holds whole.
std::string commentGuideInput(std::size_t size) {
  return "<tv><!--" + std::string(size, 'x') +
         "--><channel id=\"c\"><display-name>4</display-name></channel><programme "
         "start=\"19931225200000 +0000\" stop=\"19931225210000 +0000\" channel=\"c\"/></tv>\n";
}

// A guide of programmes programmes on 20 channels, as guide software writes one.
std::string guideInput(int programmes) {
  std::string guide =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv generator-info-name=\"figures\">\n";
  for (int c = 1; c <= 20; ++c)
    guide += "  <channel id=\"c" + std::to_string(c) + ".example\">\n    <display-name>" +
             std::to_string(c) + " Channel</display-name>\n  </channel>\n";
  char times[96];
  for (int i = 0; i < programmes; ++i) {
    // The hour moves on after every 20 programmes, one for each channel, and the day after every
    // 2000. Hours stop at 22 so that hour + 1 is still on the same day. Programme 2021 falls on
    // day 2 at 9:30 and ends at 10:30, on channel c2.
    const int day = 1 + i / 2000 % 28, hour = i / 20 % 23, minutes = i % 2 == 0 ? 0 : 30;
    // The text takes 56 characters and its terminator, well within the buffer, because each number
    // stays at two digits.
    std::snprintf(times, sizeof times,
                  "start=\"199312%02d%02d%02d00 -0500\" stop=\"199312%02d%02d%02d00 -0500\"", day,
                  hour, minutes, day, hour + 1, minutes);
    guide += std::string("  <programme ") + times + " channel=\"c" + std::to_string(i % 20 + 1) +
             ".example\">\n    <title lang=\"en\">Programme " + std::to_string(i) +
             "</title>\n    <desc lang=\"en\">Cast, plot &amp; notes of programme " +
             std::to_string(i) + ".</desc>\n  </programme>\n";
  }
  return guide + "</tv>\n";
}

// Gives the count for a whole run, start-up and end included; the caller subtracts two runs to get
// at the passes alone. The preloaded library writes the number when the program ends, so the file
// is read only after runPipeline has waited for it.
long allocationsOf(const std::string &quorvex, const std::string &preload,
                   const std::string &workDir, int passes) {
  const std::string inPath = workDir + "/allocations.in";
  const std::string countPath = workDir + "/allocations.count";
  writeFile(inPath, sessionInput(passes));
  runPipeline({{quorvex, {}, {"LD_PRELOAD=" + preload, "QUORVEX_ALLOCATIONS_FILE=" + countPath}}},
              inPath, "/dev/null", workDir);
  std::ifstream in(countPath);
  long count = -1;
  in >> count;
  return count;
}

// The peak memory in MB of one run of stage, measured by a small helper process that starts
// it: a child forked straight from this large process would count this one's pages.
double peakMemoryOf(const Stage &stage, const std::string &inPath, const std::string &workDir) {
  const std::string peakPath = workDir + "/peak.kib";
  // The helper takes the file for its result first, then the program and that program's own
  // arguments, hence the insertion at the end.
  Stage measured{QUORVEX_PEAK_MEMORY, {peakPath, stage.program}, stage.environment};
  measured.arguments.insert(measured.arguments.end(), stage.arguments.begin(),
                            stage.arguments.end());
  runPipeline({measured}, inPath, "/dev/null", workDir);
  std::ifstream in(peakPath);
  long kib = -1;
  in >> kib;
  // The helper's number is in KiB, so 1536 becomes 1.5.
  return static_cast<double>(kib) / 1024;
}

// The instructions that one run of stage executes from inPath, counted by callgrind, or
// nothing when valgrind cannot count them.
std::optional<double> instructionsOf(const Stage &stage, const std::string &inPath,
                                     const std::string &workDir) {
  const std::string logPath = workDir + "/callgrind.log";
  // Only the total is wanted: the detailed profile is thrown away and the summary goes to a log
  // file, apart from the program's own output. Valgrind's options must come before the program's
  // name, and the program's arguments after it.
  Stage counted{"valgrind",
                {"--tool=callgrind", "--callgrind-out-file=/dev/null", "--log-file=" + logPath,
                 stage.program},
                stage.environment};
  counted.arguments.insert(counted.arguments.end(), stage.arguments.begin(), stage.arguments.end());
  // Valgrind passes on the exit status of the program it runs, so a program that fails gives no
  // count either.
  if (!runPipeline({counted}, inPath, "/dev/null", workDir).succeeded)
    return std::nullopt;
  std::ifstream log(logPath);
  // The total stands after this marker, behind a prefix with the process number, so the line is
  // searched for it and the number is read from just past it.
  const std::string marker = "Collected : ";
  for (std::string line; std::getline(log, line);)
    if (const std::size_t at = line.find(marker); at != std::string::npos)
      return std::stod(line.substr(at + marker.size()));
  return std::nullopt;
}

// Instructions per unit of input: the difference between runs on count and on twice count
// units, so that start-up and the program end fall out.
std::optional<double> instructionsPerUnit(const Stage &stage, const std::string &onceIn,
                                          const std::string &twiceIn, int count,
                                          const std::string &workDir) {
  const std::optional<double> once = instructionsOf(stage, onceIn, workDir);
  const std::optional<double> twice = instructionsOf(stage, twiceIn, workDir);
  if (!once || !twice)
    return std::nullopt;
  // If a run costs 5 million instructions plus 2400 a unit, 100,000 units take 245 million and
  // 200,000 take 485 million; the difference of 240 million over 100,000 gives 2400. This needs
  // twiceIn to hold count more units of the same mix.
  return (*twice - *once) / count;
}

// The ceiling is text for display only. The verdict comes from the caller, so the number compared
// and the text shown have to be changed together.
void printFigure(const char *figure, double value, const char *ceiling, bool met) {
  std::printf("%-58s %8.2f   ceiling %-8s %s\n", figure, value, ceiling, met ? "met" : "MISSED");
}

} // namespace

int main() {
  const std::string quorvex = QUORVEX_BINARY;
  const std::string decoder = QUORVEX_DECODE_BINARY;
  const std::string encoder = QUORVEX_ENCODE_BINARY;
  const std::string bare = QUORVEX_BARE_MAIN;
  const std::string bareExpat = QUORVEX_BARE_EXPAT;
  const std::string preload = QUORVEX_COUNT_ALLOCATIONS;
  char pattern[] = "/tmp/quorvex-figures-XXXXXX";
  if (::mkdtemp(pattern) == nullptr)
    return 1;
  const std::string work = pattern;
  const std::string emptyAnswer = work + "/empty.in";
  const std::string sessionIn = work + "/session.in";
  const std::string sessionOut = work + "/session.out";
  const std::string listingIn = work + "/listing.in";
  const std::string listingOut = work + "/listing.out";
  constexpr int kPasses = 100'000;
  constexpr int kListingLines = 1'000'000;
  constexpr int kTableRows = 1'000'000;
  const std::string tableIn = work + "/table.in";
  writeFile(tableIn, tableInput(kTableRows));
  writeFile(emptyAnswer, "\n");
  writeFile(sessionIn, sessionInput(kPasses));
  writeFile(listingIn, listingInput(kListingLines));
  const fs::path quiet = work + "/quiet";
  fs::create_directory(quiet); // no CHANNEL.MAP
  runPipeline({{quorvex, {}, {}}}, sessionIn, sessionOut, quiet);
  runPipeline({{decoder, {"--tsv"}, {}}}, listingIn, listingOut, quiet);

  bool allMet = true;
  auto report = [&](const char *figure, double value, double target, const char *shown) {
    const bool met = value <= target;
    allMet = allMet && met;
    printFigure(figure, value, shown, met);
  };

  const Comparison startUp =
      compare(401, {{quorvex, {}, {}}}, emptyAnswer, {{bare, {}, {}}}, emptyAnswer, quiet);
  report("start-up to the empty date answer / bare int main() {}", startUp.ratio(), 1.15,
         "<= 1.15");

  const Stage cat{"cat", {}, {}};
  const Comparison session = compare(21, {{quorvex, {}, {}}}, sessionIn, {cat}, sessionOut, quiet);
  report("100,000-pass session to /dev/null / cat of its output", session.ratio(), 7, "<= 7");

  const Comparison piped =
      compare(21, {cat, {quorvex, {}, {}}, cat}, sessionIn, {cat, cat}, sessionOut, quiet);
  report("the same through pipes / cat out | cat", piped.ratio(), 3, "<= 3");

  report("peak memory of the 100,000-pass session, MB",
         peakMemoryOf({quorvex, {}, {}}, sessionIn, quiet), 1.5, "<= 1.5");

  const fs::path mapped = work + "/mapped";
  fs::create_directory(mapped);
  std::string map;
  while (map.size() < 4'000'000)
    map += "5 12 a comment on the pair\n17 34\n";
  writeFile(mapped / "CHANNEL.MAP", map);
  writeFile(work + "/one_pass.in", sessionInput(1));
  report("peak memory with a 4 MB CHANNEL.MAP, MB",
         peakMemoryOf({quorvex, {}, {}}, work + "/one_pass.in", mapped), 1.5, "<= 1.5");

  const long fewer = allocationsOf(quorvex, preload, quiet, 1000);
  const long more = allocationsOf(quorvex, preload, quiet, 2000);
  report("heap allocations per pass", static_cast<double>(more - fewer) / 1000, 0, "0");

  const Comparison decoding =
      compare(7, {{decoder, {"--tsv"}, {}}}, listingIn, {{quorvex, {}, {}}}, sessionIn, quiet);
  report("quorvex-decode --tsv per line / quorvex per piped pass",
         decoding.ratio() * kPasses / kListingLines, 1, "<= 1");
  report("peak memory of quorvex-decode on 1,000,000 lines, MB",
         peakMemoryOf({decoder, {"--tsv"}, {}}, listingIn, quiet), 2, "<= 2");

  const Comparison encoding =
      compare(7, {{encoder, {"--tsv"}, {}}}, tableIn, {{quorvex, {}, {}}}, sessionIn, quiet);
  report("quorvex-encode --tsv per record / quorvex per piped pass",
         encoding.ratio() * kPasses / kTableRows, 1, "<= 1");
  report("peak memory of quorvex-encode on 1,000,000 records, MB",
         peakMemoryOf({encoder, {"--tsv"}, {}}, tableIn, quiet), 2, "<= 2");

  const std::string csvIn = work + "/table.csv";
  writeFile(csvIn, csvTableInput(kTableRows));
  const Comparison csv =
      compare(7, {{encoder, {"--csv"}, {}}}, csvIn, {{quorvex, {}, {}}}, sessionIn, quiet);
  report("quorvex-encode --csv per quoted record / quorvex per piped pass",
         csv.ratio() * kPasses / kTableRows, 1, "<= 1");
  report("peak memory of quorvex-encode --csv on 1,000,000 records, MB",
         peakMemoryOf({encoder, {"--csv"}, {}}, csvIn, quiet), 2, "<= 2");

  // The tables against mawk copying each row of the same file with as many cells added.
  if (std::system("mawk -W version > /dev/null 2>&1") == 0) {
    const auto mawkAdding = [](const char *separator, const char *cells) {
      return Stage{"mawk",
                   {std::string("-F") + separator,
                    std::string("{ print $0 \"") + separator + "\" NR \"" + cells + "\" }"},
                   {}};
    };
    const Comparison table = compare(7, {{encoder, {"--table"}, {}}}, tableIn,
                                     {mawkAdding("\t", "\tx")}, tableIn, quiet);
    report("quorvex-encode --table, 1,000,000 rows / mawk adding 2 cells", table.ratio(), 1.25,
           "<= 1.25");
    const Comparison csvTable =
        compare(7, {{encoder, {"--csv"}, {}}}, csvIn, {mawkAdding(",", ",x")}, csvIn, quiet);
    report("quorvex-encode --csv, 1,000,000 rows / mawk adding 2 cells", csvTable.ratio(), 1.25,
           "<= 1.25");
    const std::string decodeTableIn = work + "/codes.tsv";
    writeFile(decodeTableIn, decodeTableInput(kTableRows));
    const Comparison decodeTable = compare(7, {{decoder, {"--table"}, {}}}, decodeTableIn,
                                           {mawkAdding("\t", "\tx\ty\tz")}, decodeTableIn, quiet);
    report("quorvex-decode --table, 1,000,000 rows / mawk adding 4 cells", decodeTable.ratio(), 0.8,
           "<= 0.8");
  } else {
    std::printf("(mawk is not installed: the tables' references are skipped)\n");
  }

  const std::string guideIn = work + "/guide.xml";
  writeFile(guideIn, guideInput(100'000));
  if (std::system("xmllint --version > /dev/null 2>&1") == 0) {
    const Comparison guide =
        compare(11, {{encoder, {"--xmltv", "--quiet"}, {}}}, guideIn,
                {{"xmllint", {"--stream", "--noout", guideIn}, {}}}, guideIn, quiet);
    std::printf("%-58s %8.2f   (a reference, no ceiling)\n",
                "quorvex-encode --xmltv, 100,000 programmes / xmllint --stream", guide.ratio());
  } else {
    std::printf("(xmllint is not installed, libxml2-utils: its XMLTV reference is skipped)\n");
  }
  report("peak memory of quorvex-encode --xmltv on that guide, MB",
         peakMemoryOf({encoder, {"--xmltv", "--quiet"}, {}}, guideIn, quiet), 4, "<= 4");
  // The fill against expat alone, which it is built on, side by side in one run.
  const Comparison bareFill =
      compare(11, {{encoder, {"--xmltv", "--quiet", "--no-map"}, {}}}, guideIn,
              {{QUORVEX_BARE_EXPAT, {}, {}}}, guideIn, quiet);
  report("quorvex-encode --xmltv, 100,000 programmes / a bare expat parse", bareFill.ratio(), 1.1,
         "<= 1.1");

  // One large token: time linear in its size makes four times the token about four times the
  // time; memory is the token held by expat and, for the filter, by its copy.
  const std::string commentIn = work + "/comment32.xml";
  const std::string smallCommentIn = work + "/comment8.xml";
  writeFile(commentIn, commentGuideInput(32 << 20));
  writeFile(smallCommentIn, commentGuideInput(8 << 20));
  const Comparison token = compare(3, {{encoder, {"--xmltv", "--quiet"}, {}}}, commentIn,
                                   {{encoder, {"--xmltv", "--quiet"}, {}}}, smallCommentIn, quiet);
  report("quorvex-encode --xmltv, a 32 MB comment / an 8 MB one", token.ratio(), 6, "<= 6");
  report("peak memory of quorvex-encode --xmltv on it / the comment",
         peakMemoryOf({encoder, {"--xmltv", "--quiet"}, {}}, commentIn, quiet) / 32, 3.5,
         "<= 3.5");
  report("peak memory of quorvex-decode --xmltv on it / the comment",
         peakMemoryOf({decoder, {"--xmltv"}, {}}, commentIn, quiet) / 32, 2.5, "<= 2.5");

  if (std::system("valgrind --version > /dev/null 2>&1") == 0) {
    // Instruction counts are exact where wall time is noise. Each per-unit figure is the
    // difference between 100,000 and 200,000 units.
    constexpr int kUnits = 100'000;
    const std::string sessionTwiceIn = work + "/session2.in";
    const std::string listingOnceIn = work + "/listing1.in";
    const std::string listingTwiceIn = work + "/listing2.in";
    const std::string tableOnceIn = work + "/table1.in";
    const std::string tableTwiceIn = work + "/table2.in";
    writeFile(sessionTwiceIn, sessionInput(2 * kUnits));
    writeFile(listingOnceIn, listingInput(kUnits));
    writeFile(listingTwiceIn, listingInput(2 * kUnits));
    writeFile(tableOnceIn, tableInput(kUnits));
    writeFile(tableTwiceIn, tableInput(2 * kUnits));
    auto reportCount = [&](const char *figure, std::optional<double> value, double target,
                           const char *shown) {
      if (value)
        report(figure, *value, target, shown);
      else
        std::printf("%-58s (valgrind could not count it)\n", figure);
    };
    static_assert(kPasses == kUnits);
    reportCount("instructions per quorvex pass (callgrind)",
                instructionsPerUnit({quorvex, {}, {}}, sessionIn, sessionTwiceIn, kUnits, quiet),
                2450, "<= 2450");
    reportCount(
        "instructions per quorvex-decode --tsv line (callgrind)",
        instructionsPerUnit({decoder, {"--tsv"}, {}}, listingOnceIn, listingTwiceIn, kUnits, quiet),
        1770, "<= 1770");
    reportCount(
        "instructions per quorvex-encode --tsv record (callgrind)",
        instructionsPerUnit({encoder, {"--tsv"}, {}}, tableOnceIn, tableTwiceIn, kUnits, quiet),
        2850, "<= 2850");
    reportCount("start-up instructions, empty input (callgrind)",
                instructionsOf({quorvex, {}, {}}, emptyAnswer, quiet), 200'000, "<= 200000");
    // The filter against expat alone, which it is built on, on the same guide.
    const std::optional<double> fill =
        instructionsOf({encoder, {"--xmltv", "--quiet", "--no-map"}, {}}, guideIn, quiet);
    const std::optional<double> bareParse = instructionsOf({bareExpat, {}, {}}, guideIn, quiet);
    reportCount("quorvex-encode --xmltv / a bare expat parse, instructions",
                fill && bareParse ? std::optional(*fill / *bareParse) : std::nullopt, 1.25,
                "<= 1.25");
    // The check on the same guide, and on the guide as the fill wrote it, where every
    // programme has a code and a row, against expat alone on each.
    const std::optional<double> check =
        instructionsOf({decoder, {"--xmltv", "--no-map"}, {}}, guideIn, quiet);
    reportCount("quorvex-decode --xmltv / a bare expat parse, instructions",
                check && bareParse ? std::optional(*check / *bareParse) : std::nullopt, 1.2,
                "<= 1.2");
    const std::string filledIn = work + "/filled.xml";
    runPipeline({{encoder, {"--xmltv", "--quiet", "--no-map"}, {}}}, guideIn, filledIn, quiet);
    const std::optional<double> checkRows =
        instructionsOf({decoder, {"--xmltv", "--no-map"}, {}}, filledIn, quiet);
    const std::optional<double> bareFilled = instructionsOf({bareExpat, {}, {}}, filledIn, quiet);
    if (checkRows && bareFilled)
      std::printf("%-58s %8.2f   (a reference, no ceiling)\n",
                  "the check of the filled guide, a row a programme / bare expat",
                  *checkRows / *bareFilled);
  } else {
    std::printf("(valgrind is not installed: the instruction counts are skipped)\n");
  }

  std::printf("(times: start-up %.3f ms vs %.3f ms; session %.3f s vs cat %.3f s; pipes %.3f s vs "
              "%.3f s; decode %.3f s; encode %.3f s)\n",
              startUp.subject * 1e3, startUp.reference * 1e3, session.subject, session.reference,
              piped.subject, piped.reference, decoding.subject, encoding.subject);
  fs::remove_all(work);
  return allMet ? 0 : 1;
}
