// The leaderboard client: fetches the crew's ten best times for the selected course into the
// stored best-time table, and posts a named race time. The race controller adds a fresh one
// to its own object for each exchange and calls HaeAikalista() or LaitapisteetKantaan().
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "online/protocol/Requests.h"
#include "platform/core/Component.h"

namespace online {

class HSController : public platform::Component {
public:
    void Start() override;
    void Reflect(platform::Reflector& r) override;

    // Fetches the list of the stored crew "Tiimi" for the stored course "SelectedLevel".
    // The request is sent before this returns; the table is written in a later frame.
    void HaeAikalista();
    // Posts a time for the stored course and crew. levelName is not used: the level name
    // always comes from "SelectedLevel".
    void LaitapisteetKantaan(const std::string& name, float time, const std::string& levelName);

    // For a controller added for one exchange: it removes itself once the exchange and the
    // queued posts it set off are over.
    void RemoveWhenDone();

    static std::string Summailee(std::string_view pokkura);

    // True once any fetch in this program run has succeeded; never set back by this class.
    static bool kantaOK() { return kantaanMeniOk; }
    static void SetKantaOK(bool value) { kantaanMeniOk = value; }

    std::string addScoreURL;
    std::string highscoreURL;
    std::string level;
    std::string ajoporukka;

private:
    platform::Routine GetScores(std::string levelName, std::string crew);
    platform::Routine PostScores(std::string name, float time, std::string levelName,
                                 std::string crew);
    // Sends a post until it is delivered, waits in the outbox (`queued`: it is the oldest
    // entry there already) or is refused. A post to a crew the server does not know
    // creates the crew first; a crew that cannot be created sends the time to the public
    // board instead, so no record is lost without a word.
    platform::Routine Deliver(protocol::PostScore post, bool queued);
    // The server has just answered: send the oldest waiting post, if none was sent lately.
    void SendOneQueued();
    // level and ajoporukka from the store.
    void ReadLevelAndCrew();
    platform::Routine RemoveAfterExchanges();

    std::vector<platform::RoutineId> exchanges_;  // the fetches and posts started here
    std::string paskahousu;  // the hash secret: kept out of Reflect, so no dump shows it
    static inline bool kantaanMeniOk = false;
    // When the last waiting post went out (unscaled seconds), for the whole game.
    static inline double lastQueuedSend = -1e9;
};

}  // namespace online
