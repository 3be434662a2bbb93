"""Writes data/templates/RaceRoot.json: the race controller and its screen (HUD, award boxes,
menus, the ten-best table and the name dialog) and the settings loader that every race scene
copies.

Run it with python3 from anywhere after changing the layout here: python3 tools/racegen/raceroot.py
(an argument names another folder to write into instead of data/, with templates/ under it).
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "shared"))
from uikit import C, button, canvas, data_root, image, label, obj, panel_keys, rt, write, written_by  # noqa: E402
from uikit import call as uikit_call  # noqa: E402

GM="GameManager"
TL="Canvas/TouchLayout"
def call(op, target=GM, comp="GameManager", arg=None):
    return uikit_call(target, comp, op, arg)
def award(name, sprite, y):
    return obj(name,[rt(C,C,(0,y),(570,180)),image(sprite="sprites/awards/"+sprite),{"type":"Animator","controller":"animators/AwardBox.json"}],
               [label("Label","",(0,0),(1,1),(90,0),(-200,0),40,4,(1,1,1,1))],active=False)
def panel(name, title, children, active=False, tag=None, height=700, extra=()):
    return obj(name,[rt((0,0),(1,1),(0,0),(0,0)),image((0.02,0.06,0.14,0.55))]+list(extra),
               [obj("Panel",[rt(C,C,(0,0),(1000,height)),image(sprite="sprites/ui/panel")]),
                label("Title",title,C,C,(0,height/2-60),(900,100),64)]+children,active=active,tag=tag)
def ended(name, title):
    # A run that ends early says what was ridden, the time to beat, how far it got and
    # what it picked up.
    return panel(name,title,[
      label("Ride","",C,C,(0,186),(860,50),34,4,(0.86,0.92,1,1)),
      label("Best","",C,C,(0,140),(860,44),30,4,(0.86,0.92,1,1)),
      label("Distance","",C,C,(0,82),(800,56),42,4,(1,0.96,0.86,1)),
      label("Coins","",C,C,(0,26),(800,56),42,4,(1,0.96,0.86,1)),
      button("Retry","Retry",C,C,(0,-90),(420,110),[call("Retry",comp="Pause")]),
      button("Menu","Menu",C,C,(0,-225),(420,110),[call("Exit",comp="Pause")],"sprites/ui/button_blue")],
      extra=[{"type":"RunSummary","rideText":"Canvas/%s/Ride#Text"%name,"bestText":"Canvas/%s/Best#Text"%name,
              "distanceText":"Canvas/%s/Distance#Text"%name,"coinsText":"Canvas/%s/Coins#Text"%name}])
table=[]
for k in range(10):
    y=230-k*50
    # Behind the labels: a light band that the new record's red row reads on.
    table.append(obj("Band%d"%(k+1),[rt(C,C,(10,y),(880,46)),image((1,0.9,0.9,0.96))],active=False))
    table.append(label("Nimi%d"%(k+1),"",C,C,(-180,y),(420,50),32,3))
    table.append(label("Aika%d"%(k+1),"",C,C,(220,y),(380,50),32,3))
hud=obj("HUD",[rt((0,0),(1,1),(0,0),(0,0))],[
    # Pictures at 1.25 times their pixel size; each figure sits in its pill's own slot.
    obj("CoinPanel",[rt((0,1),(0,1),(205,-60),(350,88)),image(sprite="sprites/hud/coin_counter")]),
    label("Coins","0",(0,1),(0,1),(245,-60),(230,64),44,3,(1,0.96,0.86,1)),
    obj("FuelGauge",[rt((0,1),(0,1),(280,-150),(500,88)),image(sprite="sprites/hud/gauge_fuel")]),
    obj("FuelSlider",[rt((0,1),(0,1),(265,-150),(295,32)),image((0,0,0,0)),
        {"type":"Slider","interactable":False,"minValue":0,"maxValue":100,"value":100,"fillRect":"Canvas/HUD/FuelSlider/Fill#RectTransform"}],
        [obj("Fill",[rt((0,0),(1,1),(0,0),(0,0)),image(sprite="sprites/hud/gauge_fuel_fill")])]),
    label("Fuel","100",(0,1),(0,1),(470,-150),(80,40),32,4,(1,0.96,0.86,1)),
    # The bar with its slider and figure: the settings hide it as one.
    obj("DistanceBar",[rt((0.5,1),(0.5,1),(0,-45),(900,66)),image(sprite="sprites/hud/distance_bar")],[
      obj("DistanceSlider",[rt(C,C,(0,0),(822,66)),image((0,0,0,0)),
        {"type":"Slider","interactable":False,"minValue":0,"maxValue":3700,"value":0,"handleRect":"Canvas/HUD/DistanceBar/DistanceSlider/Marker#RectTransform"}],
        [obj("Marker",[rt((0,0.5),(0,0.5),(0,22),(56,56)),image(sprite="sprites/hud/distance_marker")])]),
      # The figure under the bar belongs to it (hidden with it), between it and the clock.
      label("Distance","0",(0.5,0),(0.5,0),(0,-21),(300,40),32)]),
    obj("TimerPanel",[rt((0.5,1),(0.5,1),(0,-170),(320,92)),image(sprite="sprites/hud/timer")]),
    label("Timer","00:00.00",(0.5,1),(0.5,1),(35,-170),(240,64),44,4,(1,0.96,0.86,1)),
    # The course record on a pill of its own, readable over any sky and clear of the gates.
    # Hidden until the course has a record (RecordPill).
    obj("RecordPanel",[rt((0.5,1),(0.5,1),(0,-252),(240,56)),image(sprite="sprites/hud/record"),
        {"type":"RecordPill","label":"Canvas/HUD/Record#Text","pill":"Canvas/HUD/RecordPanel#Image"}]),
    label("Record","00:00.00",(0.5,1),(0.5,1),(22,-252),(180,44),28,4,(1,0.96,0.86,1)),
    obj("PauseButton",[rt((1,1),(1,1),(-80,-80),(112,112)),image(sprite="sprites/ui/button_round_orange"),
        {"type":"Button","targetGraphic":"#Image","normalColor":[1,1,1,1],"pressedColor":[0.8,0.8,0.8,1],"onClick":[call("Pausetus"),call("Pausing",comp="Pause")]}],
        [obj("Icon",[rt((0,0),(1,1),(0,0),(-40,-40)),image(sprite="sprites/icons/pause")])]),
])
def name_menu():
    """The new-record dialog: one action saves the name and closes, from its button or the
    field's Return; the hint says why an empty name saves nothing."""
    save=call("SaveAndClose",target="Canvas/NameMenu",comp="RecordNameDialog")
    # The caption ("3. New record! Your name:" for row 3) is the dialog's title, in its header.
    menu=panel("NameMenu","",[
      label("Caption","New record! Your name:",C,C,(0,230),(940,80),44,4,(1,1,1,1),tag="EnnatysTeksti"),
      obj("NameField",[rt(C,C,(0,100),(700,90)),image((1,1,1,0.95)),
          {"type":"InputField","characterLimit":32,"textComponent":"Canvas/NameMenu/NameField/Text#Text","onSubmit":[save]}],
          [label("Text","",(0,0),(1,1),(0,0),(-30,0),44,3,(0.05,0.05,0.1,1))],tag="Nimi"),
      label("Hint","",C,C,(0,8),(900,50),32,4,(1,0.85,0.4,1)),
      button("Save","Save",C,C,(0,-120),(360,100),[save]),
    ],height=560)
    menu["components"].append({"type":"RecordNameDialog","gameManager":"GameManager#GameManager",
      "nameField":"Canvas/NameMenu/NameField#InputField","hint":"Canvas/NameMenu/Hint#Text"})
    return menu
root={"name":"Root","comment":"What every race scene has: the race controller and its screen. A course scene copies it and sets the course's length. "+written_by(__file__),
 "children":[
  {"name":"GameManager","components":[
     {"type":"AudioSource","clip":"sounds/fx/coin","volume":0.8,"playOnAwake":False},
     {"type":"Pause","PauseMen":"Canvas/PauseMenu","loadingText":"Canvas/PauseMenu/Loading#Text"},
     dict({"type":"GameManager",
      "DistanceTXT":"Canvas/HUD/DistanceBar/Distance#Text","CoinTXT":"Canvas/HUD/Coins#Text","FuelTXT":"Canvas/HUD/Fuel#Text",
      "LastRecord":"Canvas/HUD/Record#Text","TimerText":"Canvas/HUD/Timer#Text",
      "FuelSlider":"Canvas/HUD/FuelSlider#Slider","DitanceSlider":"Canvas/HUD/DistanceBar/DistanceSlider#Slider","coinSound":"GameManager#AudioSource",
      "coinAwardedBox":"Canvas/Awards/CoinBox","awardedText":"Canvas/Awards/CoinBox/Label#Text","awardAnimator":"Canvas/Awards/CoinBox#Animator",
      "wheelieAwardedBox":"Canvas/Awards/WheelieBox","wheelieAwardedText":"Canvas/Awards/WheelieBox/Label#Text","wheelieAwardAnimator":"Canvas/Awards/WheelieBox#Animator",
      "airAwardedBox":"Canvas/Awards/AirBox","airAwardedText":"Canvas/Awards/AirBox/Label#Text","airAwardAnimator":"Canvas/Awards/AirBox#Animator",
      "backflipAwardedBox":"Canvas/Awards/BackflipBox","backflipAwardedText":"Canvas/Awards/BackflipBox/Label#Text","backflipAwardAnimator":"Canvas/Awards/BackflipBox#Animator",
      "frontflipAwardedBox":"Canvas/Awards/FrontflipBox","frontflipAwardedText":"Canvas/Awards/FrontflipBox/Label#Text","frontflipAwardAnimator":"Canvas/Awards/FrontflipBox#Animator",
      "youWinMenu":"Canvas/WinMenu","youLostMenu":"Canvas/LostMenu","youLostGasMenu":"Canvas/LostGasMenu","yourNameMenu":"Canvas/NameMenu",
      "pauseTopCorner":"Canvas/HUD/PauseButton","pause_menu":"Canvas/PauseMenu"},
      **{("Nimi%d"%(k+1)):"Canvas/WinMenu/Table/Nimi%d#Text"%(k+1) for k in range(10)},
      **{("Aika%d"%(k+1)):"Canvas/WinMenu/Table/Aika%d#Text"%(k+1) for k in range(10)},
      **{("RecordBand%d"%(k+1)):"Canvas/WinMenu/Table/Band%d"%(k+1) for k in range(10)})]},
  {"name":"ControlsHint","components":[
     {"type":"ControlsHint","panel":"Canvas/ControlsHint","label":"Canvas/ControlsHint/Label#Text","gameManager":"GameManager#GameManager",
      "controls":"Canvas/TouchControls#TouchControls"}]},
  # Decides the run's medal at the finish and fills the win panel's line; the course sets
  # the medal times.
  {"name":"FinishMedal","components":[
     {"type":"FinishMedal","medalText":"Canvas/WinMenu/Medal#Text","medalImage":"Canvas/WinMenu/MedalIcon#Image",
      "medalSprites":["sprites/medals/%s"%m for m in ("none","bronze","silver","gold")]}]},
  # Enter presses the open menu's main button, the topmost listed first; Escape stays the
  # pause key (Pause), so no panel names a close button. A key that drives or pauses (the
  # pad's A, the throttle) is not Enter here.
  {"name":"MenuKeys","components":[{"type":"MenuKeys","raceKeysFirst":True}],"children":[
     panel_keys("Canvas/NameMenu",None,"Canvas/NameMenu/Save"),
     panel_keys("Canvas/LostGasMenu",None,"Canvas/LostGasMenu/Retry"),
     panel_keys("Canvas/LostMenu",None,"Canvas/LostMenu/Retry"),
     panel_keys("Canvas/WinMenu",None,"Canvas/WinMenu/Retry"),
     panel_keys("Canvas/PauseMenu",None,"Canvas/PauseMenu/Resume")]},
  {"name":"SettingsLoader","components":[
     {"type":"SettingsLoader","distanceSlider":"Canvas/HUD/DistanceBar","coinAudio":"GameManager#AudioSource",
      "musicPrefab":"templates/LevelMusic.json","musicClip":"sounds/music/race"}]},
  canvas([
    hud,
    # The controls, on a player's first ride: in the sky under the record, clear of the
    # sled at the start and of the air award below it.
    obj("ControlsHint",[rt((0.5,1),(0.5,1),(0,-325),(1500,66)),image((0.02,0.06,0.14,0.7))],
        [label("Label","",(0,0),(1,1),(0,0),(-40,0),38,4,(1,0.96,0.86,1))]),
    {"template":"TouchControls"},
    obj("Awards",[rt((0,0),(1,1),(0,0),(0,0))],[award("CoinBox","award_coins",260),award("WheelieBox","award_wheelie",260),award("AirBox","award_air",80),award("BackflipBox","award_backflip",260),award("FrontflipBox","award_frontflip",260)]),
    panel("PauseMenu","Paused",[
      label("Loading","",C,C,(0,-370),(800,60),36),
      button("Resume","Resume",C,C,(0,150),(420,110),[call("Resume",comp="Pause")]),
      button("Retry","Retry",C,C,(0,10),(420,110),[call("Retry",comp="Pause")]),
      button("Menu","Menu",C,C,(0,-130),(420,110),[call("Exit",comp="Pause")],"sprites/ui/button_blue"),
      # Shown on touch screens only (TouchLayout).
      dict(button("MoveControls","Move controls",C,C,(0,-270),(420,110),[call("Move",target=TL,comp="TouchLayout")],"sprites/ui/button_blue"),active=False)],height=860),
    # The medal the run earned and how far the next one is (FinishMedal), between the title
    # and the table.
    panel("WinMenu","Finish!",[obj("Table",[rt(C,C,(0,-25),(900,560))],table),
      obj("MedalIcon",[rt(C,C,(-400,262),(72,72)),image(sprite="sprites/medals/none")]),
      label("Medal","",C,C,(40,262),(800,50),36,4,(1,0.96,0.86,1)),
      button("Retry","Ride again",C,C,(-230,-360),(420,110),[call("Retry",comp="Pause")]),
      button("Menu","Menu",C,C,(230,-360),(420,110),[call("Exit",comp="Pause")],"sprites/ui/button_blue")],height=960),
    # Over the touch controls while the player moves them; above the pause menu it hides. Its
    # bar sits mid-screen, clear of the HUD above and of the controls' own corners.
    obj("TouchLayout",[rt((0,0),(1,1),(0,0),(0,0)),
        {"type":"TouchLayout","controls":"Canvas/TouchControls#TouchControls","pauseMenu":"Canvas/PauseMenu",
         "moveButton":"Canvas/PauseMenu/MoveControls","moveBar":"Canvas/TouchLayout/MoveBar",
         "hud":["Canvas/HUD/%s#RectTransform"%part for part in
                ("CoinPanel","FuelGauge","DistanceBar","TimerPanel","RecordPanel","PauseButton")]}],[
      obj("MoveBar",[rt(C,C,(0,45),(1200,260)),image((0.02,0.06,0.14,0.85))],[
        label("Hint","Drag a control to move it, pinch it to resize it",C,C,(0,60),(1100,60),40),
        button("Reset","Reset",C,C,(-170,-55),(300,100),[call("Reset",target=TL,comp="TouchLayout")],"sprites/ui/button_blue"),
        button("Done","Done",C,C,(170,-55),(300,100),[call("Done",target=TL,comp="TouchLayout")])],active=False)]),
    ended("LostMenu","Crashed!"),
    ended("LostGasMenu","Out of fuel"),
    name_menu(),
  ]),
 ]}
write(root, os.path.join(data_root(), "templates", "RaceRoot.json"))
