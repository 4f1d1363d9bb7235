// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/numbers_judgement.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/cp437.hpp"

namespace quenador {
namespace {

// Checks judge_numbers and the texts made from its result. Each row of the main table is judged
// against the reach of its own six numbers, and the verdict, fault, step, points and best points
// are compared along with the Spanish sentence. Rows are written in UTF-8, so answers pass through
// this helper into code page 437 and reasons come back through cp437_to_utf8 before they are
// compared. The converted value is taken without a test, so each line of a row must have a form in
// that code page. The later tests cover the best answer, the numbers left and the written form of
// a step.
std::vector<std::string> cp437_lines(const std::vector<std::string>& utf8) {
  std::vector<std::string> out;
  for (const std::string& s : utf8) out.push_back(*utf8_to_cp437(s));
  return out;
}

// step counts from 1 and is 0 when no step is at fault. best_points belongs to the problem and not
// to the answer, so it stays the same while points falls to 0.
struct JudgeCase {
  NumbersProblem problem;
  std::vector<std::string> lines;  // UTF-8
  NumbersVerdict verdict;
  StepFault fault;
  int step;
  int points;
  int best_points;
  std::string reason;  // UTF-8
};

// (75 + 25) x 3 makes 300 with three numbers, so best_points is 10 in each row that uses this
// problem.
const NumbersProblem easy = {{75, 25, 3, 1, 1, 2}, 300};
// 954 cannot be made of these; 955 and 953 can.
const NumbersProblem hard = {{100, 75, 50, 25, 10, 10}, 954};

// The verdict reached says only that the steps were valid and ended on a number: 75 x 3 and then
// 225 ÷ 1 end on 225, 75 away from 300, and earn 0. A lone number is an answer only as the first
// step; after 75 + 25 a line with just 100 counts as badly written.
TEST(NumbersJudgement, EachKindOfAnswerAndOfWrongStep) {
  const JudgeCase cases[] = {
      {easy, {"75 + 25", "100 x 3"}, NumbersVerdict::reached, StepFault::none, 0, 10, 10, "sale exacto: 300"},
      // Other signs, blanks, a result written and blank lines between.
      {easy, {"  75+25=100 ", "", "100*3"}, NumbersVerdict::reached, StepFault::none, 0, 10, 10, "sale exacto: 300"},
      {easy, {"75 x 3", "225 ÷ 1"}, NumbersVerdict::reached, StepFault::none, 0, 0, 10,
       "no sale exacto: 300 queda a 75 (225)"},
      {easy, {"75 : 25", "3 * 3"}, NumbersVerdict::reached, StepFault::none, 0, 0, 10,
       "no sale exacto: 300 queda a 291 (9)"},
      // Only the final number: it counts when the numbers make it.
      {easy, {"300"}, NumbersVerdict::reached, StepFault::none, 0, 10, 10, "sale exacto: 300"},
      {easy, {"299"}, NumbersVerdict::reached, StepFault::none, 0, 0, 10, "no sale exacto: 300 queda a 1 (299)"},
      {hard, {"955"}, NumbersVerdict::reached, StepFault::none, 0, 7, 7, "no sale exacto: 954 queda a 1 (955)"},
      // Nothing of these comes past 81.
      {{{1, 1, 2, 2, 3, 3}, 200}, {"100"}, NumbersVerdict::not_made, StepFault::none, 0, 0, 7,
       "el 100 no se puede hacer con estos números"},
      {easy, {}, NumbersVerdict::no_answer, StepFault::none, 0, 0, 10, "no has dado ningún número"},
      {easy, {"", "  "}, NumbersVerdict::no_answer, StepFault::none, 0, 0, 10, "no has dado ningún número"},
      // The wrong steps, each named by its number.
      {easy, {"75 + 25", "100 x"}, NumbersVerdict::wrong_step, StepFault::badly_written, 2, 0, 10,
       "el paso 2 (100 x) está mal escrito: se escribe «a + b», con - x ÷ o un número solo"},
      {easy, {"75 + 25", "100"}, NumbersVerdict::wrong_step, StepFault::badly_written, 2, 0, 10,
       "el paso 2 (100) está mal escrito: se escribe «a + b», con - x ÷ o un número solo"},
      {easy, {"75 ^ 2"}, NumbersVerdict::wrong_step, StepFault::badly_written, 1, 0, 10,
       "el paso 1 (75 ^ 2) está mal escrito: se escribe «a + b», con - x ÷ o un número solo"},
      {easy, {"75 + 50"}, NumbersVerdict::wrong_step, StepFault::not_available, 1, 0, 10,
       "el paso 1 (75 + 50) usa el 50, que no está disponible"},
      {easy, {"75 + 25", "75 x 3"}, NumbersVerdict::wrong_step, StepFault::not_available, 2, 0, 10,
       "el paso 2 (75 x 3) usa el 75, que no está disponible"},
      // A number given once is used once, though it is small.
      {easy, {"3 + 3"}, NumbersVerdict::wrong_step, StepFault::not_available, 1, 0, 10,
       "el paso 1 (3 + 3) usa el 3, que no está disponible"},
      {easy, {"25 - 75"}, NumbersVerdict::wrong_step, StepFault::not_positive, 1, 0, 10,
       "el paso 1 (25 - 75) no da un número positivo"},
      {easy, {"1 - 1"}, NumbersVerdict::wrong_step, StepFault::not_positive, 1, 0, 10,
       "el paso 1 (1 - 1) no da un número positivo"},
      {easy, {"75 / 2"}, NumbersVerdict::wrong_step, StepFault::not_exact, 1, 0, 10,
       "el paso 1 (75 / 2) no es una división exacta"},
      {easy, {"75 + 25 = 101"}, NumbersVerdict::wrong_step, StepFault::wrong_result, 1, 0, 10,
       "el paso 1 (75 + 25 = 101) da 100"},
      // After a wrong step nothing more is looked at.
      {easy, {"75 + 25", "100 / 3", "1 + 1"}, NumbersVerdict::wrong_step, StepFault::not_exact, 2, 0, 10,
       "el paso 2 (100 / 3) no es una división exacta"},
  };
  for (const JudgeCase& c : cases) {
    // The reach lets the judge tell a lone number that can be made, like 299 from the easy
    // problem, from one that cannot, like 100 from six numbers no larger than 3.
    const NumbersJudgement j = judge_numbers(c.problem, cp437_lines(c.lines), reach_numbers(c.problem.numbers));
    const std::string reason = cp437_to_utf8(numbers_reason(j));
    // The rows have no names, so the expected sentence labels a failure.
    EXPECT_EQ(j.verdict, c.verdict) << c.reason;
    EXPECT_EQ(j.fault, c.fault) << c.reason;
    EXPECT_EQ(j.step, c.step) << c.reason;
    EXPECT_EQ(j.points, c.points) << c.reason;
    EXPECT_EQ(j.best_points, c.best_points) << c.reason;
    EXPECT_EQ(reason, c.reason);
  }
}

// The best text does not depend on how the answer was written: 300 comes in as a single line, and
// the text still says three numbers.
TEST(NumbersJudgement, TheBestAndThePointsAreTold) {
  const NumbersJudgement exact = judge_numbers(easy, {"300"}, reach_numbers(easy.numbers));
  EXPECT_EQ(cp437_to_utf8(numbers_best_text(exact)), "lo mejor: 300 exacto, con 3 números");
  // This text is plain ASCII, the same in both encodings, so it needs no conversion.
  EXPECT_EQ(numbers_points_text(exact), "puntos: 10 de 10");
  // 100 x 10 + 75 ÷ 25 - 50 = 953 takes five numbers. It is as far from 954 as the 955 judged
  // above, and both earn 7.
  const NumbersJudgement near = judge_numbers(hard, {"953"}, reach_numbers(hard.numbers));
  EXPECT_EQ(cp437_to_utf8(numbers_best_text(near)), "lo mejor: 953, a 1, con 5 números");
  EXPECT_EQ(numbers_points_text(near), "puntos: 7 de 7");
}

// The order is checked too: operands leave, the others keep their places and the result goes to
// the end. After 75 + 25 the numbers are 3 1 1 2 100, and 100 x 3 then leaves 1 1 2 300.
TEST(NumbersJudgement, TheNumbersLeftAreThoseAfterTheStepsBeforeTheFirstWrongOne) {
  const NumbersReach reach = reach_numbers(easy.numbers);
  EXPECT_EQ(judge_numbers(easy, {}, reach).left, (std::vector<int>{75, 25, 3, 1, 1, 2}));
  EXPECT_EQ(judge_numbers(easy, {"75 + 25"}, reach).left, (std::vector<int>{3, 1, 1, 2, 100}));
  // A step that takes one number it may and one it may not takes neither.
  EXPECT_EQ(judge_numbers(easy, {"75 + 25", "100 x 7", "3 + 1"}, reach).left, (std::vector<int>{3, 1, 1, 2, 100}));
  EXPECT_EQ(judge_numbers(easy, {"75 + 25", "100 x 3"}, reach).left, (std::vector<int>{1, 1, 2, 300}));
}

TEST(NumbersJudgement, StepsAreWrittenWithTheScreensSigns) {
  EXPECT_EQ(step_text({75, Operation::add, 25, 100}), "75 + 25 = 100");
  EXPECT_EQ(step_text({100, Operation::multiply, 3, 300}), "100 x 3 = 300");
  EXPECT_EQ(step_text({10, Operation::subtract, 3, 7}), "10 - 3 = 7");
  // ÷ is not ASCII, so this text is converted before it is compared. Multiplication is the letter
  // x because code page 437 has ÷ but no × sign.
  EXPECT_EQ(cp437_to_utf8(step_text({100, Operation::divide, 4, 25})), "100 ÷ 4 = 25");
}

}  // namespace
}  // namespace quenador
