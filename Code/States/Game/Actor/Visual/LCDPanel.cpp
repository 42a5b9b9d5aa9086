/*
 * Composes a departure board in two steps: rows, bars and header go into boardTexture, and the
 * shader carries that into outputTexture, which the scene draws. Update moves the rows on, and a
 * row whose own picture changed marks itself repainted; Draw gathers those marks into outputStale
 * and redoes both steps only when it is set. The header is not part of that cycle, so PaintBoard
 * draws over it without clearing. Update and Draw call UseHere first, because the pictures can be
 * drawn into only once their GL states are set up in the current context.
 */
#include "States/Game/Actor/Visual/LCDPanel.h"

#include "States/Game/Actor/Visual/CrtShader.h"
#include "States/Game/Actor/Visual/DepartureRow.h"

#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Registry/ActorRegistration.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Window/Context.hpp>

#include <atomic>
#include <cmath>

SKARN_REGISTER_ACTOR(LCDPanel, "LCD Panel", "Level/LCD Panel")

namespace
{
constexpr float Centre = LCDPanel::Width * 0.5f;  // pixels: the board's middle column
constexpr float HeadingsY = 146.0f;               // pixels: the headings' baseline and the bar under them
// HeadingsY plus BarThickness, 146 + 10: the first row starts right under the headings' bar.
constexpr float RowsTop = 156.0f;
constexpr float BarThickness = 10.0f;
// Measured from HeadingsY: the column bars end at 146 + 293.33 = 439.33, just inside the board's
// 440 pixels.
constexpr float SeparatorHeight = 293.33334f;
const sf::Glsl::Vec4 ColourMod(0.25f, 0.25f, 0.25f, 1.0f);

// Boards are made on the scene-switch task and read the clock on the main thread.
std::atomic<TimestampSource> timestampSource{nullptr};

struct Departure
{
    // Added to the clock's minute when the board is made: 5 at 23:58 gives 1443, shown as 24:03.
    int minutesFromNow;
    const char* destination;
    const char* gate;
};
const Departure Departures[] = {
    {1, "BUKAREST CENTRAL", "a14"}, {3, "PORTO RICO", "b03"},        {4, "KALDERHAVN", "c09"},
    {5, "BERLIN AIRPORT", "a06"},   {8, "METROPOLIS SUBWAY", "a01"}, {10, "VENISE", "c11"},
    {10, "CHATELET", "b08"},        {15, "MELBOURNES", "c08"},
};

// Reads two characters from at on as a number from 0 to 99; -1, which no digits can give, marks a
// text too short or a character that is no digit.
int TwoDigits(const std::string& text, size_t at)
{
    if (text.size() < at + 2)
    {
        return -1;
    }
    const char tens = text[at];
    const char units = text[at + 1];
    if (tens < '0' || tens > '9' || units < '0' || units > '9')
    {
        return -1;
    }
    return (tens - '0') * 10 + (units - '0');
}
}

// In "[ 14:05:09.120 ]" the hours start at character 2 and the minutes at 5, giving 14 * 60 + 5 =
// 845.
int CurrentTimeMinutes(const std::string& timestamp)
{
    const int hours = TwoDigits(timestamp, 2);
    const int minutes = TwoDigits(timestamp, 5);
    return hours < 0 || minutes < 0 ? 0 : hours * 60 + minutes;
}

int CurrentTimeMinutes()
{
    // Loaded once, so that the null test and the call see the same pointer even if another thread
    // stores a new one in between.
    const TimestampSource source = timestampSource.load();
    return CurrentTimeMinutes(source ? source() : Logger::Timestamp());
}

void SetBoardTimestampSource(TimestampSource source) { timestampSource.store(source); }

LCDPanel::LCDPanel(GameData* data, Vec2 position) : Actor(data, position)
{
    // The parameter hides the member: without this-> the property would be given the address of a
    // variable that ends with the constructor.
    properties.Add(Property::Declare("Position", Property::Position, &this->position));
    properties.Add(Property::Declare("Scale", Property::Position, &scale));
    properties.Add(Property::Declare("Exposure", Property::Float, &exposure, 0.0f, 50.0f));
    for (size_t i = 0; i < properties.count; ++i)
    {
        properties.Get(i).onChanged.Add(this, &LCDPanel::ApplyProperties);
    }

    paintingThread = std::this_thread::get_id();
    CrtShader::Load(crtShader, {static_cast<float>(Width), static_cast<float>(Height)}, ColourMod);
    hasPicture = boardTexture.create(Width, Height) && outputTexture.create(Width, Height);
    boardSprite.setTexture(boardTexture.getTexture(), true);
    outputSprite.setTexture(outputTexture.getTexture(), true);
    outputSprite.setOrigin(0.0f, 0.0f);

    for (const Departure& departure : Departures)
    {
        auto* row = new DepartureRow(CurrentTimeMinutes() + departure.minutesFromNow, departure.destination,
                                     departure.gate);
        // Half the width as origin lets PaintBoard centre the row by placing it at Centre.
        row->sprite.setOrigin(row->sprite.getLocalBounds().width * 0.5f, 0.0f);
        row->Paint();
        rows.push_back(row);
    }

    PaintHeader();
    // Comes after CrtShader::Load, which is not given the exposure: this call sends it for the
    // first time.
    LCDPanel::ApplyProperties();
}

LCDPanel::~LCDPanel()
{
    for (DepartureRow* row : rows)
    {
        delete row;
    }
    rows.clear();
}

std::string LCDPanel::GetTypeName() { return "LCDPanel"; }

// The clear also wipes rows and bars, so a call after the first Draw must leave outputStale set
// for PaintBoard to bring them back.
void LCDPanel::PaintHeader()
{
    if (!hasPicture)
    {
        return;
    }
    boardTexture.clear(sf::Color::Black);

    sf::Text title("SUBWAY", FontTable()[DepartureRow::FontIndex], 60);
    sf::FloatRect bounds = title.getLocalBounds();
    title.setOrigin(bounds.width * 0.5f, 0.0f);
    title.setPosition(Centre, 44.0f);
    title.setFillColor(sf::Color(200, 60, 0, 255));
    sf::RectangleShape plate({bounds.width, bounds.height + 16.0f});
    plate.setOrigin(bounds.width * 0.5f, 0.0f);
    plate.setPosition(Centre, 44.0f);
    plate.setFillColor(sf::Color(30, 30, 30, 250));
    boardTexture.draw(plate);
    boardTexture.draw(title);

    // The headings stand on the bar under them: lifted by the height of a line at their size.
    title.setCharacterSize(20);
    title.setFillColor(sf::Color(150, 150, 150, 255));
    // Measured while the text still reads "SUBWAY": the four headings share one lift, so the
    // descender in "gate" does not shift it off the line of the others.
    title.setOrigin(0.0f, title.getLocalBounds().height + 4.0f);
    // The last three start where a column bar ends: 125, 350 and 435, each plus the bar's 10
    // pixels.
    const std::pair<const char*, float> headings[] = {
        {"hours", 15.0f}, {"destination", 135.0f}, {"gate", 360.0f}, {"statue", 445.0f}};
    for (const auto& [heading, x] : headings)
    {
        title.setString(heading);
        title.setPosition(x, HeadingsY);
        boardTexture.draw(title);
    }
    boardTexture.display();
}

void LCDPanel::UseHere()
{
    // SFML sets a picture's GL states up once per picture, not per context: a picture first drawn
    // into in a context whose states no one set would draw nothing there.
    const auto setUpStates = [this] {
        boardTexture.resetGLStates();
        outputTexture.resetGLStates();
        for (DepartureRow* row : rows)
        {
            if (row->hasPicture)
            {
                row->texture.resetGLStates();
            }
        }
        glContext = sf::Context::getActiveContextId();
    };
    if (paintingThread != std::this_thread::get_id())
    {
        // What another thread drew or set may not reach this one: the uniforms are set and the board
        // painted again here, once.
        paintingThread = std::this_thread::get_id();
        // Has to precede the painting below, which draws into these same pictures.
        setUpStates();
        CrtShader::Configure(crtShader, {static_cast<float>(Width), static_cast<float>(Height)}, ColourMod);
        crtShader.setUniform("u_exposure", exposure);
        for (DepartureRow* row : rows)
        {
            row->Paint();
        }
        PaintHeader();
        // PaintHeader has just cleared the rows away; the next Draw must compose the board anew.
        outputStale = true;
    }
    else if (glContext != sf::Context::getActiveContextId())
    {
        setUpStates();
    }
}

void LCDPanel::Update(float dt)
{
    UseHere();
    // Read once, so that the rows are all judged by the same minute.
    const int now = CurrentTimeMinutes();
    for (DepartureRow* row : rows)
    {
        row->Update(now, dt);
    }
    Actor::Update(dt);
}

void LCDPanel::Draw(sf::RenderTarget& target)
{
    if (!hasPicture)
    {
        return;
    }
    UseHere();
    for (DepartureRow* row : rows)
    {
        // The loop runs on after the first changed row, because each row's mark has to be cleared
        // as well.
        outputStale = outputStale || row->repainted;
        row->repainted = false;
    }
    // The shader pass is the costly part of a board: it runs again only when the picture changed.
    if (outputStale)
    {
        PaintBoard();
        outputTexture.clear(sf::Color::Black);
        outputTexture.draw(boardSprite, &crtShader);
        outputTexture.display();
        outputStale = false;
    }
    target.draw(outputSprite);
}

void LCDPanel::PaintBoard()
{
    sf::RectangleShape bar({static_cast<float>(Width), BarThickness});
    bar.setFillColor(sf::Color::Black);
    bar.setPosition(0.0f, HeadingsY);
    boardTexture.draw(bar);

    float y = RowsTop;
    for (DepartureRow* row : rows)
    {
        row->sprite.setPosition(Centre, y);
        if (row->hasPicture)
        {
            boardTexture.draw(row->sprite);
        }
        // A row 28 pixels high at 156 ends at 184, and the next starts at 194. A row without a
        // picture has height 0 but still gets its bar.
        const float bottom = std::trunc(y + row->sprite.getLocalBounds().height);
        bar.setPosition(0.0f, bottom);
        boardTexture.draw(bar);
        y = bottom + BarThickness;
    }

    // The same shape, turned upright and drawn last, so the column bars lie over the rows.
    bar.setSize({BarThickness, SeparatorHeight});
    for (const float x : {125.0f, 350.0f, 435.0f})
    {
        bar.setPosition(x, HeadingsY);
        boardTexture.draw(bar);
    }
    boardTexture.display();
}

sf::FloatRect LCDPanel::GetBounds() { return outputSprite.getGlobalBounds(); }

void LCDPanel::ApplyProperties()
{
    outputSprite.setPosition(position.x, position.y);
    outputSprite.setScale(scale.x, scale.y);
    crtShader.setUniform("u_exposure", exposure);
    // Only the exposure is baked into the output; position and scale act when the sprite is drawn.
    // One callback serves the three properties, so each change costs a shader pass.
    outputStale = true;
}
