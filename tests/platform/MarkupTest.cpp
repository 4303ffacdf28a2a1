// The markup loader: the tree it builds, the connections it makes, and the
// one-line message for each way markup can be wrong.

#include "platform/Markup.h"

#include "platform/Button.h"
#include "platform/ListView.h"
#include "platform/Page.h"
#include "platform/Panel.h"
#include "platform/Resources.h"
#include "platform/TextBlock.h"
#include "platform/TextBox.h"
#include "platform/ToggleButton.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace bexaro::platform {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::ThrowsMessage;

// Feeds markup texts to LoadMarkup and checks the page, the returned connections and the exception
// text that come out. A test wraps a body with InPage and hands it to Load, which puts it under
// this address for the length of one call; the outcome is then read through Content, FindName and
// Children. RecordingPage notes the Connect calls, so the list the loader returns can be held
// against what it did to the page. Failing loads are checked on two sides, the exact message and a
// page left as it was. The last test reads the application's own page from disk and loads it under
// that page's address instead.
constexpr std::u16string_view address = u"ms-appx:///Test.xaml";

// The markup's first line; the body starts on line 2.
const std::string pageOpening =
    "<Page x:Class=\"Bexaro.TestPage\" xmlns=\"urn:bexaro:markup\" "
    "xmlns:x=\"urn:bexaro:markup:x\">\n";

std::string InPage(const std::string& body) { return pageOpening + body + "\n</Page>\n"; }

// A page that records the connections the loader makes.
class RecordingPage : public Page, public IComponentConnector {
public:
    // The call is noted before it may throw, so a connection that fails is still in the list.
    void Connect(int32_t connectionId, const std::shared_ptr<Object>& target) override {
        connected.emplace_back(connectionId, target);
        if (failOn == connectionId) throw std::runtime_error("connect failed");
    }

    // Ids and targets in the order the calls came. The shared pointers keep the targets alive, so
    // they can be compared by identity after the load.
    std::vector<std::pair<int32_t, std::shared_ptr<Object>>> connected;
    // The id at which Connect throws. Ids start at 1, so the default 0 matches no connection.
    int32_t failOn = 0;
};

// The override is a local, so it lives until LoadMarkup has returned or thrown and covers just
// this one load. The component is taken as an Object rather than a Page so that a test can also
// hand in something that is not a page.
std::vector<MarkupConnection> Load(Object& component, const std::string& markup) {
    const ScopedResourceOverride resource(address, markup);
    return LoadMarkup(component, address);
}

// The column definitions stand after the children they serve, while the display already spans two
// columns and the keys sit in column 1. A loader that checked placements as it met each child
// would still see a grid of one column and refuse them, so the check has to wait until the whole
// grid has been read.
TEST(Markup, BuildsTheTreeWithPropertiesAndPlacements) {
    const std::string markup = InPage(R"(<Grid x:Name="root" Margin="8">
  <Grid.RowDefinitions>
    <RowDefinition Height="Auto"/>
    <RowDefinition Height="*"/>
    <RowDefinition Height="2*"/>
    <RowDefinition Height="40"/>
  </Grid.RowDefinitions>
  <TextBlock Name="display" Grid.Row="0" Grid.ColumnSpan="2" Text="0" FontSize="32" FontFamily="Monospace"
             FontWeight="Bold" TextAlignment="Right" Margin="4,8" FlowDirection="LeftToRight"
             AutomationProperties.Name="Display"/>
  <StackPanel x:Name="keys" Grid.Row="3" Grid.RowSpan="1" Grid.Column="1" Orientation="Horizontal"
              HorizontalAlignment="Center" VerticalAlignment="Bottom">
    <Button x:Name="one" Content="1" IsEnabled="FALSE" Margin="1,2,3,4"/>
    <Button Content="−"/>
  </StackPanel>
  <Grid.ColumnDefinitions>
    <ColumnDefinition Width="*"/>
    <ColumnDefinition/>
  </Grid.ColumnDefinitions>
</Grid>)");
    Page page;
    EXPECT_THAT(Load(page, markup), IsEmpty());

    const auto root = page.FindName<Grid>(u"root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(page.Content(), root);
    // A single number goes to all four sides.
    EXPECT_EQ(root->Margin(), (Thickness{8, 8, 8, 8}));
    // A star without a number weighs 1, so "*" gives {1, Star} and "2*" gives {2, Star}; a bare
    // "40" is pixels. Auto carries the value 1 as well, which the comparison includes.
    EXPECT_THAT(root->RowDefinitions(),
                ElementsAre(GridLength{1, GridLength::Unit::Auto}, GridLength{1, GridLength::Unit::Star},
                            GridLength{2, GridLength::Unit::Star}, GridLength{40, GridLength::Unit::Pixel}));
    // A definition that gives no size, like the second one here, counts as one star.
    EXPECT_THAT(root->ColumnDefinitions(),
                ElementsAre(GridLength{1, GridLength::Unit::Star}, GridLength{1, GridLength::Unit::Star}));
    // The grid holds four elements in the markup, but the two definition lists are properties and
    // do not count as children.
    ASSERT_EQ(root->Children().size(), 2u);

    const auto display = page.FindName<TextBlock>(u"display");
    EXPECT_EQ(root->Children()[0], display);
    EXPECT_EQ(display->Name(), u"display");
    EXPECT_EQ(display->Text(), u"0");
    EXPECT_EQ(display->FontSize(), 32);
    EXPECT_EQ(display->FontFamily(), u"Monospace");
    EXPECT_EQ(display->FontWeight(), FontWeight::Bold);
    EXPECT_EQ(display->TextAlignment(), TextAlignment::Right);
    EXPECT_EQ(display->FlowDirection(), FlowDirection::LeftToRight);
    // An element that sets no direction reports Inherited. Markup cannot write that value itself:
    // the table of bad markup has it refused.
    EXPECT_EQ(root->FlowDirection(), FlowDirection::Inherited);
    // Two numbers are the horizontal and then the vertical margin, so "4,8" gives 4 left and
    // right, 8 top and bottom.
    EXPECT_EQ(display->Margin(), (Thickness{4, 8, 4, 8}));
    EXPECT_EQ(display->AutomationName(), u"Display");
    EXPECT_EQ(display->Placement().columnSpan, 2);

    const auto keys = page.FindName<StackPanel>(u"keys");
    EXPECT_EQ(keys->Orientation(), Orientation::Horizontal);
    EXPECT_EQ(keys->HorizontalAlignment(), HorizontalAlignment::Center);
    EXPECT_EQ(keys->VerticalAlignment(), VerticalAlignment::Bottom);
    // Rows count from 0, so 3 is the last of the four defined rows.
    EXPECT_EQ(keys->Placement().row, 3);
    EXPECT_EQ(keys->Placement().column, 1);
    ASSERT_EQ(keys->Children().size(), 2u);

    const auto one = page.FindName<Button>(u"one");
    EXPECT_EQ(keys->Children()[0], one);
    // The markup says "FALSE": the case of a truth value does not matter here, unlike that of
    // "auto" or "left", which are refused when written in the wrong case.
    EXPECT_FALSE(one->IsEnabled());
    EXPECT_EQ(one->Margin(), (Thickness{1, 2, 3, 4}));
    // This button has no name, so it is reached by its position in the panel.
    const auto minus = As<Button>(keys->Children()[1]);
    // The markup holds the minus sign U+2212 as UTF-8; it has to arrive as one UTF-16 unit, not as
    // the ASCII hyphen.
    EXPECT_EQ(minus->Content(), u"\u2212");
    EXPECT_TRUE(minus->IsEnabled());
    // 0 stands for a size that was not set. It cannot be confused with a written one, since
    // FontSize="0" is a bad value.
    EXPECT_EQ(minus->FontSize(), 0);
}

// IsChecked, IsHitTestVisible and Fold are each written on one element and left off another, so
// the values read and the defaults are both covered: unchecked, open to clicks, and Fold::Never.
TEST(Markup, BuildsTogglesListsAndAutomationIds) {
    const std::string markup = InPage(R"(<StackPanel>
  <ToggleButton x:Name="w8" Content="8-bit" IsChecked="True" AutomationProperties.AutomationId="w8"/>
  <ToggleButton x:Name="flag" Content="C" IsHitTestVisible="False"/>
  <ListView x:Name="history" FontFamily="Monospace" AutomationProperties.Name="History" Fold="Under"/>
  <Grid x:Name="bits" Fold="Away"/>
</StackPanel>)");
    Page page;
    EXPECT_THAT(Load(page, markup), IsEmpty());
    const auto w8 = page.FindName<ToggleButton>(u"w8");
    EXPECT_TRUE(w8->IsChecked());
    EXPECT_EQ(w8->AutomationId(), u"w8");
    EXPECT_NE(TryAs<Button>(std::shared_ptr<Object>(w8)), nullptr);  // a toggle is a key like any other
    const auto flag = page.FindName<ToggleButton>(u"flag");
    EXPECT_FALSE(flag->IsChecked());
    EXPECT_FALSE(flag->IsHitTestVisible());
    EXPECT_TRUE(w8->IsHitTestVisible());
    const auto history = page.FindName<ListView>(u"history");
    EXPECT_THAT(history->Items(), IsEmpty());
    EXPECT_EQ(history->AutomationName(), u"History");
    EXPECT_EQ(history->Fold(), Fold::Under);
    EXPECT_EQ(page.FindName<Grid>(u"bits")->Fold(), Fold::Away);
    EXPECT_EQ(w8->Fold(), Fold::Never);
}

// The markup says which texts are values; its words carry their numbers as
// arguments, so that the catalogue holds one message for "Bit 0" to "Bit 63".
TEST(Markup, TellsWordsFromValues) {
    // The raw string needs the delimiter xml because the placeholder text ends in a parenthesis
    // followed by a quote, which would close a plain raw string early.
    const std::string markup = InPage(R"xml(<StackPanel>
  <TextBlock x:Name="display" Text="0" ShowsValues="True" Notices="Divide by zero|Overflow"/>
  <TextBlock x:Name="label" Text="DEC"/>
  <ToggleButton x:Name="row" Content="12" ShowsValues="True" AutomationProperties.Name="Bit 12"
                AutomationProperties.HelpText="Flip bit 12 of the word"/>
  <Button x:Name="word" Content="64-bit"/>
  <TextBox x:Name="entry" PlaceholderText="Type (1 &lt;&lt; 3)"/>
</StackPanel>)xml");
    Page page;
    EXPECT_THAT(Load(page, markup), IsEmpty());
    const auto display = page.FindName<TextBlock>(u"display");
    EXPECT_TRUE(display->ShowsValues());
    // An element that shows values has no words for a text such as "0", so there is nothing to
    // translate.
    EXPECT_EQ(display->TextWords(), std::nullopt);
    EXPECT_THAT(display->Notices(), ElementsAre(u"Divide by zero", u"Overflow"));
    // A text set after loading is held against the notices from the markup. "Overflow" is one of
    // them, so it counts as words even though the element shows values.
    display->Text(u"Overflow");
    EXPECT_EQ(display->TextWords(), Message(u"Overflow"));
    const auto label = page.FindName<TextBlock>(u"label");
    EXPECT_FALSE(label->ShowsValues());
    // Without ShowsValues the text is words, and one without numbers is a message without
    // arguments.
    EXPECT_EQ(label->TextWords(), Message(u"DEC"));
    const auto row = page.FindName<ToggleButton>(u"row");
    // ShowsValues covers the content alone: "12" has no words, while the automation name and help
    // text of the same toggle still do.
    EXPECT_EQ(row->ContentWords(), std::nullopt);
    // The number in "Bit 12" is taken out and replaced by %1; the message carries it both as the
    // text "12" and as the number 12.
    EXPECT_EQ(row->AutomationNameWords(), Message(u"Bit %1", {Message::Value(u"12")}, 12));
    EXPECT_EQ(row->AutomationName(), u"Bit 12");
    EXPECT_EQ(row->HelpTextWords().Format(), u"Flip bit %1 of the word");
    const auto word = page.FindName<Button>(u"word");
    EXPECT_EQ(word->Content(), u"64-bit");
    // A number at the start is taken out in the same way, while the hyphen stays in the format:
    // "64-bit" becomes "%1-bit" with 64.
    EXPECT_EQ(word->ContentWords(), Message(u"%1-bit", {Message::Value(u"64")}, 64));
    const auto entry = page.FindName<TextBox>(u"entry");
    EXPECT_EQ(entry->PlaceholderText(), u"Type (1 << 3)");
    // The entities are decoded before the words are split, and numbers are counted from left to
    // right, so 1 becomes %1 and 3 becomes %2.
    EXPECT_EQ(entry->PlaceholderWords().Format(), u"Type (%1 << %2)");
}

// Two different misses: a name that is not on the page gives null, while a name that is there but
// belongs to another type throws. Code that looks up an element by the wrong type therefore hears
// of it at once instead of getting a null pointer.
TEST(Markup, FindNameConvertsOrFails) {
    Page page;
    Load(page, InPage(R"(<TextBlock x:Name="label" Text="x"/>)"));
    EXPECT_NE(page.FindName<TextBlock>(u"label"), nullptr);
    EXPECT_EQ(page.FindName(u"missing"), nullptr);
    EXPECT_THAT([&] { page.FindName<Button>(u"label"); },
                ThrowsMessage<InvalidCastException>("invalid cast from TextBlock to Button"));
}

// Ids run from 1 in the order the elements open, going down into a nested panel before moving on
// to the next sibling. The last button writes Click before Name, so the element's name must be
// picked up whichever attribute comes first.
TEST(Markup, ConnectsClicksWithIdsInDocumentOrder) {
    const std::string markup = InPage(R"(<StackPanel>
  <Button x:Name="first" Content="1" Click="First_Click"/>
  <TextBlock Text="between"/>
  <StackPanel>
    <Button Click="Nested_Click" Content="n"/>
  </StackPanel>
  <Button Click="Last_Click" Name="last" IsEnabled="false"/>
</StackPanel>)");
    RecordingPage page;
    const auto connections = Load(page, markup);

    ASSERT_EQ(connections.size(), 3u);
    // The nested button has no name and is still connected, with an empty element name.
    const std::pair<String, String> want[] = {
        {u"first", u"First_Click"}, {u"", u"Nested_Click"}, {u"last", u"Last_Click"}};
    const int wantLines[] = {3, 6, 8};
    for (std::size_t i = 0; i < connections.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "connection " << i + 1);
        EXPECT_EQ(connections[i].id, static_cast<int32_t>(i + 1));
        EXPECT_EQ(connections[i].elementName, want[i].first);
        EXPECT_EQ(connections[i].handlerName, want[i].second);
        EXPECT_EQ(connections[i].line, wantLines[i]);
    }

    ASSERT_EQ(page.connected.size(), 3u);
    const auto& panel = page.Content()->Children();
    // The cast to shared_ptr<Object> gives the expected pair the type of the recorded ones. The
    // pointers are compared by identity, so the loader must connect the very element that is in
    // the tree.
    EXPECT_EQ(page.connected[0], std::make_pair(1, std::shared_ptr<Object>(page.FindName(u"first"))));
    // The inner panel is the outer one's third child, after the first button and the text, hence
    // index 2.
    EXPECT_EQ(page.connected[1], std::make_pair(2, std::shared_ptr<Object>(panel[2]->Children()[0])));
    EXPECT_EQ(page.connected[2], std::make_pair(3, std::shared_ptr<Object>(page.FindName(u"last"))));
}

// An exception thrown by the page's own Connect comes out with its message unchanged: no file name
// or line is put before it, as a markup error would have.
TEST(Markup, ConnectFailurePropagates) {
    RecordingPage page;
    page.failOn = 1;
    EXPECT_THAT([&] { Load(page, InPage(R"(<Button Click="Go"/>)")); },
                ThrowsMessage<std::runtime_error>("connect failed"));
}

// Neither message has a line number, because neither problem lies at a place in the text. A
// missing resource is named by its full address, other errors by the short file name. The second
// message names the type that was handed in.
TEST(Markup, MissingResourceOrComponentThatIsNoPage) {
    Page page;
    EXPECT_THAT([&] { LoadMarkup(page, u"ms-appx:///Nowhere.xaml"); },
                ThrowsMessage<MarkupException>("ms-appx:///Nowhere.xaml: resource not found"));
    Button button;
    EXPECT_THAT([&] { Load(button, InPage("<Grid/>")); },
                ThrowsMessage<MarkupException>("Test.xaml: cannot load into Button, which is not a Page"));
}

// Each message is compared whole, so the file name, line, wording and quoted value are all fixed
// here. A change to any of them in the loader has to be matched in this table.
TEST(Markup, ReportsEachProblemWithItsLine) {
    struct Case {
        std::string markup;
        std::string message;
    };
    const Case cases[] = {
        // The document.
        {"", "Test.xaml:1: No document element found"},
        {"<!-- nothing -->\n", "Test.xaml:1: No document element found"},
        {"<Page>\n  <Grid>\n    <Button>\n  </Grid>\n</Page>", "Test.xaml:4: Start-end tags mismatch"},
        {"<Page>\n<Grid/>\n</Page>\n<Page/>", "Test.xaml:4: more than one root element"},
        {"<Grid/>", "Test.xaml:1: the root element is 'Grid', not Page"},
        {"<Page\n  Background=\"Red\"><Grid/></Page>", "Test.xaml:2: unknown attribute 'Background' on Page"},
        {InPage(""), "Test.xaml:1: Page holds no element"},
        {InPage("<Grid/>\n<Grid/>"), "Test.xaml:3: Page holds more than one element"},
        {InPage("<Grid/>\ntext"), "Test.xaml:3: unexpected text in Page"},
        // Elements.
        {InPage("<StackPanel>\n<Buton/>\n</StackPanel>"), "Test.xaml:3: unknown element 'Buton'"},
        {InPage("<StackPanel>\n<TextBlock Notices=\"a||b\"/>\n</StackPanel>"),
         "Test.xaml:3: bad value 'a||b' for Notices"},
        {InPage("<StackPanel>\r\n<Grid/>\r\n<Buton/>\r\n</StackPanel>"), "Test.xaml:4: unknown element 'Buton'"},
        {InPage("<x:Grid/>"), "Test.xaml:2: unknown element 'x:Grid'"},
        {InPage("<StackPanel>\n<Page/>\n</StackPanel>"), "Test.xaml:3: unexpected element 'Page' in StackPanel"},
        {InPage("<StackPanel>\n<Grid.RowDefinitions/>\n</StackPanel>"),
         "Test.xaml:3: unexpected element 'Grid.RowDefinitions' in StackPanel"},
        {InPage("<Grid>\n<RowDefinition/>\n</Grid>"), "Test.xaml:3: unexpected element 'RowDefinition' in Grid"},
        {InPage("<Grid>\n<Grid.RowDefinitions>\n<ColumnDefinition/>\n</Grid.RowDefinitions>\n</Grid>"),
         "Test.xaml:4: unexpected element 'ColumnDefinition' in Grid.RowDefinitions"},
        {InPage("<Grid>\n<Grid.RowDefinitions/>\n<Grid.RowDefinitions/>\n</Grid>"),
         "Test.xaml:4: duplicate Grid.RowDefinitions"},
        {InPage("<Grid>\n<Grid.ColumnDefinitions Count=\"2\"/>\n</Grid>"),
         "Test.xaml:3: unknown attribute 'Count' on Grid.ColumnDefinitions"},
        {InPage("<Button>\n<TextBlock/>\n</Button>"), "Test.xaml:3: unexpected element 'TextBlock' in Button"},
        {InPage("<Button>Go</Button>"), "Test.xaml:2: unexpected text in Button"},
        {InPage("<TextBlock><![CDATA[Go]]></TextBlock>"), "Test.xaml:2: unexpected text in TextBlock"},
        // Attributes.
        {InPage("<Grid>\n<Button Content=\"1\"\n Colour=\"red\"/>\n</Grid>"),
         "Test.xaml:4: unknown attribute 'Colour' on Button"},
        {InPage("<Button TextAlignment=\"Left\"/>"), "Test.xaml:2: unknown attribute 'TextAlignment' on Button"},
        {InPage("<Grid Orientation=\"Vertical\"/>"), "Test.xaml:2: unknown attribute 'Orientation' on Grid"},
        {InPage("<TextBlock x:Class=\"Bexaro.X\"/>"), "Test.xaml:2: unknown attribute 'x:Class' on TextBlock"},
        {InPage("<Grid>\n<Grid.RowDefinitions>\n<RowDefinition Width=\"2\"/>\n</Grid.RowDefinitions>\n</Grid>"),
         "Test.xaml:4: unknown attribute 'Width' on RowDefinition"},
        {InPage("<Button Content=\"a\" Content=\"b\"/>"), "Test.xaml:2: duplicate attribute 'Content' on Button"},
        {InPage("<Button x:Name=\"a\" Name=\"b\"/>"), "Test.xaml:2: duplicate attribute 'Name' on Button"},
        // Values.
        {InPage("<Grid>\n<Grid\n Grid.Row=\"x\"/>\n</Grid>"), "Test.xaml:4: bad value 'x' for Grid.Row"},
        {InPage("<Grid>\n<Grid Grid.Column=\"-1\"/>\n</Grid>"), "Test.xaml:3: bad value '-1' for Grid.Column"},
        {InPage("<Grid>\n<Grid Grid.Row=\" 1\"/>\n</Grid>"), "Test.xaml:3: bad value ' 1' for Grid.Row"},
        {InPage("<Grid>\n<Grid Grid.RowSpan=\"0\"/>\n</Grid>"), "Test.xaml:3: bad value '0' for Grid.RowSpan"},
        {InPage("<Grid>\n<Grid Grid.ColumnSpan=\"99999999999\"/>\n</Grid>"),
         "Test.xaml:3: bad value '99999999999' for Grid.ColumnSpan"},
        {InPage("<Button IsEnabled=\"yes\"/>"), "Test.xaml:2: bad value 'yes' for IsEnabled"},
        {InPage("<Button FontSize=\"0\"/>"), "Test.xaml:2: bad value '0' for FontSize"},
        {InPage("<Button FontSize=\"12pt\"/>"), "Test.xaml:2: bad value '12pt' for FontSize"},
        {InPage("<Button FontSize=\"inf\"/>"), "Test.xaml:2: bad value 'inf' for FontSize"},
        {InPage("<TextBlock FontFamily=\"\"/>"), "Test.xaml:2: bad value '' for FontFamily"},
        {InPage("<TextBlock FontWeight=\"Heavy\"/>"), "Test.xaml:2: bad value 'Heavy' for FontWeight"},
        {InPage("<Grid FlowDirection=\"Inherited\"/>"), "Test.xaml:2: bad value 'Inherited' for FlowDirection"},
        {InPage("<Grid Margin=\"1,2,3\"/>"), "Test.xaml:2: bad value '1,2,3' for Margin"},
        {InPage("<Grid Margin=\"1,,2\"/>"), "Test.xaml:2: bad value '1,,2' for Margin"},
        {InPage("<Grid HorizontalAlignment=\"Middle\"/>"), "Test.xaml:2: bad value 'Middle' for HorizontalAlignment"},
        {InPage("<Grid VerticalAlignment=\"left\"/>"), "Test.xaml:2: bad value 'left' for VerticalAlignment"},
        {InPage("<TextBlock TextAlignment=\"Justify\"/>"), "Test.xaml:2: bad value 'Justify' for TextAlignment"},
        {InPage("<StackPanel Orientation=\"Diagonal\"/>"), "Test.xaml:2: bad value 'Diagonal' for Orientation"},
        {InPage("<Grid>\n<Grid.RowDefinitions>\n<RowDefinition Height=\"0*\"/>\n</Grid.RowDefinitions>\n</Grid>"),
         "Test.xaml:4: bad value '0*' for Height"},
        {InPage(
             "<Grid>\n<Grid.ColumnDefinitions>\n<ColumnDefinition Width=\"-4\"/>\n</Grid.ColumnDefinitions>\n</Grid>"),
         "Test.xaml:4: bad value '-4' for Width"},
        {InPage("<Grid>\n<Grid.ColumnDefinitions>\n<ColumnDefinition "
                "Width=\"auto\"/>\n</Grid.ColumnDefinitions>\n</Grid>"),
         "Test.xaml:4: bad value 'auto' for Width"},
        {InPage("<Button x:Name=\"1st\"/>"), "Test.xaml:2: bad value '1st' for x:Name"},
        {InPage("<ToggleButton IsChecked=\"on\"/>"), "Test.xaml:2: bad value 'on' for IsChecked"},
        {InPage("<ToggleButton IsHitTestVisible=\"no\"/>"), "Test.xaml:2: bad value 'no' for IsHitTestVisible"},
        {InPage("<ListView Fold=\"under\"/>"), "Test.xaml:2: bad value 'under' for Fold"},
        {InPage("<Button IsChecked=\"True\"/>"), "Test.xaml:2: unknown attribute 'IsChecked' on Button"},
        {InPage("<ListView Content=\"x\"/>"), "Test.xaml:2: unknown attribute 'Content' on ListView"},
        {InPage("<ListView>\n<TextBlock/>\n</ListView>"), "Test.xaml:3: unexpected element 'TextBlock' in ListView"},
        {InPage("<Button AutomationProperties.AutomationId=\"\"/>"),
         "Test.xaml:2: bad value '' for AutomationProperties.AutomationId"},
        {InPage("<Button Click=\"Do it\"/>"), "Test.xaml:2: bad value 'Do it' for Click"},
        // Names and placements.
        {InPage("<StackPanel>\n<Button x:Name=\"btnOne\"/>\n<TextBlock Name=\"btnOne\"/>\n</StackPanel>"),
         "Test.xaml:4: duplicate name 'btnOne'"},
        {InPage("<Button Grid.Row=\"0\"/>"), "Test.xaml:2: Grid.Row on a child of Page, which is not a Grid"},
        {InPage("<StackPanel>\n<Button Grid.Column=\"0\"/>\n</StackPanel>"),
         "Test.xaml:3: Grid.Column on a child of StackPanel, which is not a Grid"},
        {InPage("<Grid>\n<Button Grid.Row=\"1\"/>\n</Grid>"),
         "Test.xaml:3: Button placed in row 1 of a grid with 1 row"},
        {InPage("<Grid>\n<TextBlock Grid.Column=\"1\" Grid.ColumnSpan=\"2\"/>\n<Grid.ColumnDefinitions>\n"
                "<ColumnDefinition/>\n<ColumnDefinition/>\n</Grid.ColumnDefinitions>\n</Grid>"),
         "Test.xaml:3: TextBlock placed in columns 1 to 2 of a grid with 2 columns"},
        {InPage("<Grid>\n<Grid.RowDefinitions>\n<RowDefinition/>\n<RowDefinition/>\n</Grid.RowDefinitions>\n"
                "<Grid Grid.Row=\"2147483647\"/>\n</Grid>"),
         "Test.xaml:7: Grid placed in row 2147483647 of a grid with 2 rows"},
    };
    // The placement cases at the end rest on two rules. A grid without definitions has one row, so
    // row 1 is already outside it. A span counts from its own column, so column 1 with span 2
    // covers columns 1 to 2, beyond a grid whose columns are 0 and 1. Row 2147483647 is the
    // largest 32-bit signed number: adding the span to it in that type would overflow, so the
    // check must not depend on such a sum.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "markup:\n" << c.markup);
        // A new page for each case, so that content or names from one cannot affect the next.
        RecordingPage page;
        EXPECT_THAT([&] { Load(page, c.markup); }, ThrowsMessage<MarkupException>(c.message));
        // Nothing of a bad markup reaches the page.
        EXPECT_EQ(page.Content(), nullptr);
        // An empty list shows that the load failed before the first Connect call, not part of the
        // way through.
        EXPECT_THAT(page.connected, IsEmpty());
    }
}

TEST(Markup, FailedLoadLeavesThePageUntouched) {
    // Everything before the last line is good, and is still not applied.
    RecordingPage page;
    EXPECT_THROW(
        Load(page, InPage("<StackPanel>\n<Button x:Name=\"ok\" Click=\"Ok_Click\"/>\n<Buton/>\n</StackPanel>")),
        MarkupException);
    EXPECT_EQ(page.Content(), nullptr);
    EXPECT_EQ(page.FindName(u"ok"), nullptr);
    EXPECT_THAT(page.connected, IsEmpty());
}

// Names from the first load stay on the page, so the second load meets "go" again and fails,
// although the name occurs once in its own markup. The error comes before anything is applied: the
// old content stays and the count of connections remains 1.
TEST(Markup, SecondLoadWithTheSameNamesFailsWithoutReplacingContent) {
    RecordingPage page;
    const std::string markup = InPage("<StackPanel>\n<Button x:Name=\"go\" Click=\"Go_Click\"/>\n</StackPanel>");
    Load(page, markup);
    const auto content = page.Content();
    EXPECT_THAT([&] { Load(page, markup); }, ThrowsMessage<MarkupException>("Test.xaml:3: duplicate name 'go'"));
    EXPECT_EQ(page.Content(), content);
    EXPECT_EQ(page.connected.size(), 1u);
}

// Panels inside panels, depth deep, the innermost one on line depth + 1.
std::string NestedPanels(int depth) {
    // One panel to a line, so that the line in an error message tells at which depth the reader
    // stopped.
    std::string body;
    for (int i = 0; i < depth; ++i) body += "<StackPanel>\n";
    for (int i = 0; i < depth; ++i) body += "</StackPanel>\n";
    return InPage(body);
}

TEST(Markup, RefusesElementsNestedTooDeeplyBeforeRunningOutOfStack) {
    RecordingPage page;
    // The limit counts the elements inside Page and not Page itself: 64 panels still load.
    Load(page, NestedPanels(64));
    EXPECT_NE(page.Content(), nullptr);

    // Deep enough to overflow the stack of a reader that recursed all the way down.
    for (const int depth : {65, 100000}) {
        RecordingPage deep;
        EXPECT_THAT([&] { Load(deep, NestedPanels(depth)); },
                    ThrowsMessage<MarkupException>("Test.xaml:66: elements nested more than 64 deep"));
        EXPECT_EQ(deep.Content(), nullptr);
    }
}

// Reads the page's file when the test runs, from the path in BEXARO_MAIN_PAGE_XAML, so the counts,
// names and placements below must be kept in step with that file.
TEST(Markup, LoadsTheCalculatorPage) {
    std::ifstream file(BEXARO_MAIN_PAGE_XAML);
    ASSERT_TRUE(file) << BEXARO_MAIN_PAGE_XAML;
    std::ostringstream text;
    text << file.rdbuf();
    const std::string markup = text.str();
    // Registered under the page's own address and kept until the end of the test, so LoadMarkup
    // reads the text just taken from disk.
    const ScopedResourceOverride resource(u"ms-appx:///MainPage.xaml", markup);

    RecordingPage page;
    const auto connections = LoadMarkup(page, u"ms-appx:///MainPage.xaml");

    ASSERT_EQ(connections.size(), 25u);
    ASSERT_EQ(page.connected.size(), 25u);
    for (std::size_t i = 0; i < connections.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "connection " << i + 1);
        EXPECT_EQ(page.connected[i].first, static_cast<int32_t>(i + 1));
        // Looking the target up by the connection's element name ties the returned list to the
        // recorded calls, and also shows that each connected key has a name.
        EXPECT_EQ(page.connected[i].second, page.FindName(connections[i].elementName));
    }
    EXPECT_THAT(connections.front(), Field(&MarkupConnection::elementName, u"btnHexA"));
    EXPECT_THAT(connections.front(), Field(&MarkupConnection::handlerName, u"DigitButton_Click"));
    EXPECT_THAT(connections.back(), Field(&MarkupConnection::elementName, u"btnDivide"));
    EXPECT_THAT(connections.back(), Field(&MarkupConnection::handlerName, u"OperatorButton_Click"));

    // 25 keys plus the display and its base label.
    int named = 0;
    // A lambda cannot refer to itself by name, so it is handed itself as an argument. The written
    // return type is needed because the body calls itself before a type could be deduced.
    const auto count = [&](const auto& self, const FrameworkElement& element) -> void {
        if (!element.Name().empty()) {
            ++named;
            // Compares addresses: a name must lead back to this same element, not to another one
            // that bears it.
            EXPECT_EQ(page.FindName(element.Name()).get(), &element);
        }
        for (const auto& child : element.Children()) self(self, *child);
    };
    count(count, *page.Content());
    EXPECT_EQ(named, 27);

    const auto display = page.FindName<TextBlock>(u"txtOutput");
    EXPECT_EQ(display->Text(), u"0");
    EXPECT_EQ(display->FontSize(), 32);
    EXPECT_EQ(display->TextAlignment(), TextAlignment::Right);
    EXPECT_FALSE(page.FindName<Button>(u"btnHexA")->IsEnabled());
    EXPECT_EQ(page.FindName<Button>(u"btnMinus")->Content(), u"\u2212");
    // The letters and the digits share one grid of six columns, the wide keys spanning two.
    EXPECT_EQ(page.FindName<Button>(u"btnDivide")->Placement().row, 4);
    EXPECT_EQ(page.FindName<Button>(u"btnDivide")->Placement().column, 3);
    EXPECT_EQ(page.FindName<Button>(u"btnZero")->Placement().columnSpan, 2);
}

}  // namespace
}  // namespace bexaro::platform
