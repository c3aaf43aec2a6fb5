/*
 * Checks how text is measured, broken into lines, aligned and turned into glyph quads, using a
 * real font found on the machine. The fixture puts labels on one shared canvas; a test then
 * changes a label's settings and asks it again for its layout, preferred size or draw list,
 * without running a frame. Since exact glyph sizes depend on the font, expected values come from
 * its metrics or from other labels measured for comparison, and fixed numbers serve mainly as
 * loose bounds.
 */
#include "UiWorld.h"

#include "engine/ui/FontLibrary.h"
#include "engine/ui/Text.h"

#include <gmock/gmock.h>

#include <cmath>

using engine::TextAnchor;
using engine::Vector2;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class TextTest : public UiWorld {
protected:
    engine::Text& MakeText(const std::string& content, Vector2 size, int fontSize = 32) {
        // The canvas is made on the first call and reused, so a test can compare several labels at
        // the same scale.
        if (!m_canvas) {
            m_canvas = &MakeCanvas("Canvas");
        }
        // The counter gives each label its own name, as one test may create many.
        auto& text = Place("Label" + std::to_string(m_count++), *m_canvas, {100, 100}, size)
                         .GetGameObject()
                         .AddComponent<engine::Text>();
        text.Content = content;
        text.FontSize = fontSize;
        // Runs the layout at once, so the label can be measured as soon as it is returned.
        Ui().UpdateLayout();
        return text;
    }

    static std::vector<std::string> Lines(engine::Text& text) {
        std::vector<std::string> lines;
        // Begin and End are offsets into Content, with End just past the line's last character.
        // The space or newline at which a line breaks is in neither line.
        for (const engine::TextLine& line : text.Layout()->Lines()) {
            lines.push_back(text.Content.substr(line.Begin, line.End - line.Begin));
        }
        return lines;
    }

    // One line's width in pixels, laid out alone.
    float WidthOf(const std::string& content) { return MakeText(content, {5000, 100}).PreferredSize().x; }

    engine::Canvas* m_canvas = nullptr;
    int m_count = 0;
};

TEST_F(TextTest, TheDejaVuFontIsFoundOnThisMachine) {
    engine::Font* font = TheWorld->Service<engine::FontLibrary>().Get(engine::FontStyle::Normal);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->File().filename(), "DejaVuSans.ttf");
    const engine::FontMetrics metrics = font->Metrics(32);
    EXPECT_GT(metrics.Ascender, 20.0f);
    // Heights are measured upwards from the baseline, so the descender is negative and Ascender -
    // Descender is the full height of one line. Later tests build on this.
    EXPECT_LT(metrics.Descender, 0.0f);
    EXPECT_GT(metrics.LineHeight, 30.0f);
    EXPECT_NE(TheWorld->Service<engine::FontLibrary>().Get(engine::FontStyle::Bold), nullptr);
}

TEST_F(TextTest, AMissingFontNamesEveryPlaceTried) {
    try {
        engine::FontLibrary::FindFontFile("DejaVuSans.ttf", {"/nowhere/a", "/nowhere/b"});
        // Reached only if nothing was thrown; without it a search that wrongly succeeds would pass
        // the test.
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("/nowhere/a/DejaVuSans.ttf"));
        EXPECT_THAT(e.what(), HasSubstr("/nowhere/b/DejaVuSans.ttf"));
    }
}

TEST_F(TextTest, WrapsAtSpacesSoEachLineFitsAndNoLineCouldTakeTheNextWord) {
    const std::string words = "Pursuers close in when the heat rises above three stars";
    for (float width : {180.0f, 260.0f, 333.0f}) { // each wider than the longest word
        engine::Text& text = MakeText(words, {width, 400});
        const auto lines = Lines(text);
        // Without at least one break the checks on the next word would never run.
        ASSERT_GT(lines.size(), 1u) << width;
        std::string joined;
        for (size_t i = 0; i < lines.size(); ++i) {
            // Puts back the space dropped at each break, so the result can be compared with the
            // original words.
            joined += (i ? " " : "") + lines[i];
            EXPECT_LE(text.Layout()->Lines()[i].Width, width) << lines[i];
            if (i + 1 < lines.size()) {
                // When the next line is a single word, find returns npos and substr takes the
                // whole line.
                const std::string nextWord = lines[i + 1].substr(0, lines[i + 1].find(' '));
                // Shows that lines are filled as far as they go: the next word, measured together
                // with this line in a very wide box, would overflow.
                EXPECT_GT(WidthOf(lines[i] + " " + nextWord), width) << lines[i] << " + " << nextWord;
            }
        }
        EXPECT_EQ(joined, words);
    }
}

TEST_F(TextTest, BreaksInsideAWordTooLongForTheLineAndKeepsNewlines) {
    engine::Text& text = MakeText("Supercalifragilistic", {100, 400});
    const auto lines = Lines(text);
    EXPECT_GT(lines.size(), 1u);
    std::string joined;
    for (const std::string& line : lines) {
        // Joined without a separator, because a break inside a word drops no character.
        joined += line;
    }
    EXPECT_EQ(joined, "Supercalifragilistic");

    EXPECT_THAT(Lines(MakeText("Top\n\nBottom", {400, 400})), ElementsAre("Top", "", "Bottom"));
    engine::Text& unwrapped = MakeText("No wrapping here at all", {50, 400});
    // Wrapping is turned off after MakeText has already laid the label out, so this also needs the
    // layout to follow the changed setting.
    unwrapped.Wrap = false;
    EXPECT_THAT(Lines(unwrapped), ElementsAre("No wrapping here at all"));
}

TEST_F(TextTest, AlignmentPlacesLinesInTheBox) {
    const float box = 400.0f;
    const engine::FontMetrics metrics =
        TheWorld->Service<engine::FontLibrary>().Get(engine::FontStyle::Normal)->Metrics(32);
    // The height of a single line, without the gap that would separate it from a next one.
    const float block = metrics.Ascender - metrics.Descender;
    struct Case {
        TextAnchor Alignment;
        float LeftShare; // of the room to spare
        float TopShare;
    };
    const Case cases[] = {{TextAnchor::UpperLeft, 0, 0},          {TextAnchor::UpperCenter, 0.5f, 0},
                          {TextAnchor::UpperRight, 1, 0},         {TextAnchor::MiddleLeft, 0, 0.5f},
                          {TextAnchor::MiddleCenter, 0.5f, 0.5f}, {TextAnchor::LowerRight, 1, 1}};
    for (const Case& row : cases) {
        engine::Text& text = MakeText("Heat Run", {box, 200});
        text.Alignment = row.Alignment;
        const engine::TextLine line = text.Layout()->Lines().at(0);
        const float spareWidth = box - line.Width;
        const float top = (200.0f - block) * row.TopShare;
        EXPECT_NEAR(line.Left, spareWidth * row.LeftShare, 1.0f) << engine::EnumName(row.Alignment);
        // The baseline is measured from the bottom of the box. For LowerRight, top is 200 - block,
        // which leaves a baseline of -Descender, just enough for the parts of letters that hang
        // below it. The tolerance of 1 allows for rounding to whole pixels.
        EXPECT_NEAR(line.Baseline, 200.0f - top - metrics.Ascender, 1.0f) << engine::EnumName(row.Alignment);
        EXPECT_EQ(line.Left, std::round(line.Left)) << "whole pixels";
    }
}

TEST_F(TextTest, TruncationDropsLinesThatDoNotFitTheHeight) {
    const engine::FontMetrics metrics =
        TheWorld->Service<engine::FontLibrary>().Get(engine::FontStyle::Normal)->Metrics(32);
    // The first line needs Ascender - Descender and each further line adds one LineHeight. The box
    // below gets 1 unit more than two lines need, far too little for a third.
    const float twoLines = metrics.Ascender - metrics.Descender + metrics.LineHeight;
    engine::Text& text = MakeText("one\ntwo\nthree", {400, twoLines + 1.0f});
    EXPECT_EQ(text.LineCount(), 3); // overflowing by default
    text.Truncate = true;
    EXPECT_EQ(text.LineCount(), 2);
    // Truncation does not change the preferred height, which still counts the hidden third line.
    EXPECT_NEAR(text.PreferredSize().y, twoLines + metrics.LineHeight, 1.0f) << "the height all lines need";
}

TEST_F(TextTest, MeasuresTheSameInCanvasUnitsWhateverTheScreenScale) {
    engine::Text& text = MakeText("Best score 12345", {600, 100});
    const Vector2 atOne = text.PreferredSize();
    m_canvas->ConstantScale = 2.0f;
    // The new scale reaches the text only through a layout, so one is run before measuring again.
    Ui().UpdateLayout();
    const Vector2 atTwo = text.PreferredSize();
    // Glyphs are drawn at 64 pixels now, but measured in the same canvas units (hinting aside).
    EXPECT_NEAR(atTwo.x, atOne.x, atOne.x * 0.04f);
    EXPECT_NEAR(atTwo.y, atOne.y, atOne.y * 0.04f);
    // Guards the comparisons above, which would also hold if both measurements were zero.
    EXPECT_GT(atOne.x, 150.0f);
}

TEST_F(TextTest, KerningTightensPairsThatNeedIt) {
    engine::Font* font = TheWorld->Service<engine::FontLibrary>().Get(engine::FontStyle::Normal);
    ASSERT_TRUE(font->HasKerning()) << "DejaVu Sans carries a kerning table";
    EXPECT_LT(font->Kerning(U'A', U'V', 32), 0.0f);
    // Measured alone, each letter has no neighbour to be kerned with, so the sum is the width
    // without kerning.
    EXPECT_LT(WidthOf("AV"), WidthOf("A") + WidthOf("V"));
}

TEST_F(TextTest, DrawsOneCoverageQuadPerInkedGlyphOnWholePixels) {
    engine::Text& text = MakeText("A b", {300, 100});
    text.Color = {1, 0.5f, 0, 1};
    const engine::UiDrawList& list = Ui().BuildDrawList();
    ASSERT_FALSE(list.Commands.empty());
    size_t vertices = 0;
    for (const engine::UiDrawCommand& command : list.Commands) {
        EXPECT_EQ(command.Material, engine::UiMaterial::Coverage);
        EXPECT_EQ(command.Source, &text);
        vertices += command.VertexCount;
    }
    // Each inked glyph is one quad made of two triangles, so 6 vertices.
    EXPECT_EQ(vertices, 2u * 6u); // the space has no ink
    for (const engine::UiVertex& vertex : list.Vertices) {
        EXPECT_EQ(vertex.Color, text.Color);
        EXPECT_EQ(vertex.Position.x, std::round(vertex.Position.x));
        EXPECT_EQ(vertex.Position.y, std::round(vertex.Position.y));
        EXPECT_GE(vertex.Position.x, 100.0f);
    }

    text.Effect = engine::TextEffect::Outline;
    text.EffectColor = {0, 0, 0, 0.5f};
    const engine::UiDrawList& outlined = Ui().BuildDrawList();
    ExpectWellFormed(outlined);
    // Each glyph is drawn nine times, once in the text's colour and eight times in the effect's: 9
    // x 2 x 6 = 108 vertices.
    EXPECT_EQ(outlined.Vertices.size(), 9u * 2u * 6u);
    EXPECT_EQ(outlined.Vertices.front().Color, (engine::Color{0, 0, 0, 0.5f}))
        << "the outline goes first, behind";
    EXPECT_EQ(outlined.Vertices.back().Color, text.Color);
}

} // namespace

namespace {

TEST_F(TextTest, BestFitShrinksToTheLargestSizeThatFitsAndNoFurther) {
    const float wide = WidthOf("$1234567"); // at 32
    // The box is 60% of the width at size 32, so a size of roughly 19 is to be expected; the test
    // itself only relies on the bounds.
    engine::Text& text = MakeText("$1234567", {wide * 0.6f, 100});
    text.Wrap = false;
    text.BestFit = true;
    text.MinFontSize = 8;
    const int fitted = text.FittedFontSize();
    EXPECT_LT(fitted, 32);
    EXPECT_GE(fitted, 8);
    EXPECT_LE(text.Layout()->UnwrappedWidth(), wide * 0.6f + 0.01f);
    // One size larger would not have fitted.
    engine::Text& larger = MakeText("$1234567", {5000, 100}, fitted + 1);
    EXPECT_GT(larger.PreferredSize().x, wide * 0.6f);

    // FontSize acts as the ceiling: spare room does not make the text larger.
    engine::Text& roomy = MakeText("$12", {wide, 100});
    roomy.BestFit = true;
    EXPECT_EQ(roomy.FittedFontSize(), 32) << "text that fits keeps its size";
    // Ten units are too narrow even at the minimum size, so the text overflows instead of
    // shrinking further.
    engine::Text& floor = MakeText("$1234567", {10, 100});
    floor.Wrap = false;
    floor.BestFit = true;
    floor.MinFontSize = 12;
    EXPECT_EQ(floor.FittedFontSize(), 12) << "never below the minimum";
}

// Ellipsis on a line too wide for its box, and on the last line shown before truncated ones.
struct EllipsisCase {
    // Used as the test's name suffix, so it must be unique and hold only letters and digits.
    const char* Name;
    std::string Content;
    bool Wrap;
    bool Truncate;
    size_t Lines;
};

class TextEllipsisTest : public TextTest, public ::testing::WithParamInterface<EllipsisCase> {};

TEST_P(TextEllipsisTest, ACutLineEndsInAnEllipsisInsideTheBox) {
    const EllipsisCase& c = GetParam();
    const float lineHeight = MakeText("Xg", {400, 400}).PreferredSize().y;
    // The box has the height of two lines and 1 unit to spare, and a fixed width of 200 against
    // which the cut is checked.
    engine::Text& text = MakeText(c.Content, {200, lineHeight * 2.0f + 1.0f});
    text.Wrap = c.Wrap;
    text.Truncate = c.Truncate;
    text.Ellipsis = true;
    const engine::TextLayout& layout = *text.Layout();
    ASSERT_EQ(layout.Lines().size(), c.Lines);
    EXPECT_TRUE(layout.Ellipsised());
    ASSERT_FALSE(layout.Glyphs().empty());
    const engine::PlacedGlyph& last = layout.Glyphs().back();
    // The ellipsis stands for no character of Content, so its offset is the place where the line
    // was cut.
    EXPECT_EQ(last.Offset, layout.Lines().back().End) << "the last glyph is the ellipsis at the cut";
    // The line ends before the content does, which proves that something was really left out.
    EXPECT_LT(layout.Lines().back().End, c.Content.size());
    // The pen is where the glyph starts, so adding its advance gives the right edge of the
    // ellipsis.
    const float right = last.Pen.x + last.Shape->Advance;
    EXPECT_LE(right, 200.0f + 0.5f) << "the ellipsis stays in the box";
    EXPECT_LE(layout.Lines().back().Width, 200.0f + 0.5f);

    text.Ellipsis = false;
    EXPECT_FALSE(text.Layout()->Ellipsised());
}

// The first case does not wrap, so its one line is cut at the box's width. The second wraps into
// more lines than the height allows, so the cut falls on the second line, the last one shown.
INSTANTIATE_TEST_SUITE_P(
    Cuts, TextEllipsisTest,
    ::testing::Values(EllipsisCase{"TooWide", "A name far too long for its little box", false, false, 1},
                      EllipsisCase{"Truncated", "one two three four five six seven eight nine ten eleven",
                                   true, true, 2}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST_F(TextTest, ColourTagsTintTheirRunsAndLeaveTheRestInTheTextsColour) {
    engine::Text& text = MakeText("<color=#FF0000>A</color>B<color=#00FF00>C</color>", {400, 100});
    text.RichText = true;
    text.Color = {1, 1, 1, 0.5f};
    EXPECT_EQ(text.PlainText(), "ABC");
    const engine::UiDrawList& list = Ui().BuildDrawList();
    // Only the letters A, B and C make quads, 6 vertices each, so their colours are found at
    // vertices 0, 6 and 12.
    ASSERT_EQ(list.Vertices.size(), 3u * 6u);
    // The tag supplies red, green and blue, while the alpha of 0.5 comes from the text's own
    // colour.
    EXPECT_EQ(list.Vertices[0].Color, (engine::Color{1, 0, 0, 0.5f})) << "a run fades with its text";
    EXPECT_EQ(list.Vertices[6].Color, (engine::Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(list.Vertices[12].Color, (engine::Color{0, 1, 0, 0.5f}));

    // A broken tag is shown as written; without RichText tags are plain text.
    EXPECT_EQ(engine::RichText::Parse("<color=red>x</color>").Plain, "<color=red>x</color>");
    text.RichText = false;
    EXPECT_EQ(text.PlainText(), text.Content);
}

} // namespace
