"""Every text of the game in English, Korean and Japanese.

write() turns the table into content/sheets/General.json (the text sheet,
rows key/eng/kor/jap) and content/sheets/text_keys.txt (one key per line,
every key the game asks for). `{0}` is filled in by the caller; the font tag
of each language is added by the text manager, never written here.
"""

import json
import os

# ---------------------------------------------------------------------------
# Fixed texts: key -> (English, Korean, Japanese)
FIXED = {
    # Evolution counter and its final-form text.
    "NeedUpdate": ("Final form!", "최종 진화!", "最終進化！"),
    # Reward popups.
    "CrystalPopupTitle": ("Crystals!", "크리스탈 획득!", "クリスタルゲット！"),
    "CrystalPopupExpl0": (
        "This relic is already at its highest level, so here are {0} crystals instead.",
        "이미 최고 레벨인 유물이라 대신 크리스탈 {0}개를 드려요.",
        "このレリックはもう最大レベルなので、代わりにクリスタル{0}個をどうぞ。"),
    "CrystalPopupExpl1": (
        "The boss dropped {0} crystals!",
        "보스가 크리스탈 {0}개를 떨어뜨렸어요!",
        "ボスがクリスタルを{0}個落としました！"),
    "ErrorRewardExpl": (
        "A welcome gift of {0} crystals to get you started!",
        "시작을 응원하는 선물! 크리스탈 {0}개를 드려요.",
        "はじめての方へのプレゼント！クリスタル{0}個をどうぞ。"),
    "RestRewardTitle": ("Welcome back!", "다시 오신 걸 환영해요!", "おかえりなさい！"),
    "RestRewardExpl": (
        "While you were away, your creature gathered {0} pixels.",
        "자리를 비운 사이에 픽셀을 {0}개 모았어요.",
        "留守のあいだに、ピクセルを{0}個集めておきました。"),
    # Upgrade panels.
    "Upgrade": ("Rank up", "승급", "ランクアップ"),
    "Select": ("Select", "선택", "選択"),
    "Selected": ("In use", "사용 중", "使用中"),
    "Pixel": ("pixels", "픽셀", "ピクセル"),
    "Coin": ("coins", "코인", "コイン"),
    "Get": ("Get", "받기", "受け取る"),
    "Completed": ("Completed!", "달성 완료!", "達成完了！"),
    # Fruits and the falling gift.
    "TimeX2": ("Speed x2!", "속도 2배!", "スピード2倍！"),
    "TreasureBoxGained": ("Treasure box!", "보물 상자 획득!", "宝箱ゲット！"),
    "NoSpace": ("No room! +10 crystals", "자리가 없어요! 크리스탈 +10", "空きがありません！クリスタル+10"),
    "Crystal2": ("crystals", "크리스탈", "クリスタル"),
    "SkillReset": ("Skills ready!", "스킬 초기화!", "スキルリセット！"),
    # Wave captions over the battle.
    "WaveCaption": ("Wave {0}", "웨이브 {0}", "ウェーブ {0}"),
    "BossWaveCaption": ("Boss Wave {0}", "보스 웨이브 {0}", "ボスウェーブ {0}"),
    "LastWave": ("Last Wave", "마지막 웨이브", "最終ウェーブ"),
    # Banners of a boss fight and the seconds on its time bar.
    "BossWarning": ("Warning! Boss approaching", "경고! 보스 출현", "警告！ボス接近中"),
    "BossDefeated": ("Boss defeated!", "보스 격파!", "ボス撃破！"),
    "BossTimeOut": ("Time's up!", "시간 초과!", "タイムアップ！"),
    "BossSecondsLeft": ("{0}s", "{0}초", "{0}秒"),
    # Boss hunt.
    "Hunt": ("Hunt", "사냥 시작", "ハント開始"),
    # Message box.
    "NoAdReady": (
        "No ad is ready right now. Please try again later.",
        "지금은 볼 수 있는 광고가 없어요. 잠시 후 다시 시도해 주세요.",
        "いまは再生できる広告がありません。しばらくしてからお試しください。"),
    "CloudUnable": (
        "Can't reach the cloud. Check that you're signed in and online.",
        "클라우드에 연결할 수 없어요. 로그인과 인터넷 연결을 확인해 주세요.",
        "クラウドに接続できません。ログインとネット接続を確認してください。"),
    "OnCloudSave": ("Saving to the cloud...", "클라우드에 저장하는 중...", "クラウドに保存中..."),
    "CloudSaveSuccess": ("Saved to the cloud!", "클라우드에 저장했어요!", "クラウドに保存しました！"),
    "NoCloudData": ("No cloud save found.", "클라우드에 저장된 데이터가 없어요.", "クラウドにセーブデータがありません。"),
    "CloudLoadSuccess": (
        "Cloud save loaded! Restarting...",
        "클라우드 데이터를 불러왔어요! 다시 시작할게요...",
        "クラウドデータを読み込みました！再起動します..."),
    # Rewarded ads.
    "Reward0": ("{0} crystals", "크리스탈 {0}개", "クリスタル{0}個"),
    "Reward1": ("Double speed for {0} min", "{0}분 동안 속도 2배", "{0}分間スピード2倍"),
    "RewardedADPopupTitle0": ("Crystal Gift", "크리스탈 선물", "クリスタルのプレゼント"),
    "RewardedADPopupTitle1": ("Mystery Relic", "수수께끼 유물", "なぞのレリック"),
    "RewardedADPopupInfo": (
        "Watch a short ad to get this gift?",
        "짧은 광고를 보고 선물을 받을까요?",
        "短い広告を見てプレゼントを受け取りますか？"),
    # The house ad: a short promotion of the game itself, shown by both ad networks.
    "AdTitle": ("Pixling Spotlight", "픽슬링 스포트라이트", "ピクスリング・スポットライト"),
    "AdCountdown": ("Reward in {0} s", "{0}초 후 보상", "あと{0}秒で報酬"),
    "AdClose": ("Close", "닫기", "閉じる"),
    "AdTip0": (
        "Collect every form of every line to fill your collection!",
        "모든 계열의 모든 모습을 모아 도감을 채워 보세요!",
        "すべての系統のすべての姿を集めて、図鑑を完成させよう！"),
    "AdTip1": (
        "Pets on the field keep working while you fight.",
        "필드의 펫은 전투 중에도 계속 일해요.",
        "フィールドのペットは、戦っているあいだも働き続けます。"),
    "AdTip2": (
        "Identify relics to make your creature stronger for good.",
        "유물을 감정하면 크리처가 영원히 강해져요.",
        "レリックを鑑定すると、クリーチャーがずっと強くなります。"),
    "AdTip3": (
        "Catch the falling gift for a surprise!",
        "떨어지는 선물을 잡으면 깜짝 선물이 있어요!",
        "落ちてくるギフトをつかまえると、なにかいいことが！"),
    "AdTip4": (
        "Skills recharge faster than you think. Use them often!",
        "스킬은 생각보다 빨리 충전돼요. 자주 사용하세요!",
        "スキルは思ったより早く回復します。どんどん使おう！"),
    "AdReady": ("Watch", "보기", "見る"),
    "AdRewardCrystal": (
        "Thanks for watching! Here are {0} crystals.",
        "시청해 주셔서 고마워요! 크리스탈 {0}개를 드려요.",
        "ご視聴ありがとうございます！クリスタル{0}個をどうぞ。"),
    # What the player is told about the save.
    "SaveSetAsideRestored": (
        "Your save could not be read. It was kept as {0}, and the backup from {1} was restored.",
        "저장 데이터를 읽을 수 없었어요. 원본은 {0}(으)로 보관하고, {1}의 백업을 복원했어요.",
        "セーブデータを読み込めませんでした。元のデータは{0}として保管し、{1}のバックアップを復元しました。"),
    "SaveSetAsideFresh": (
        "Your save could not be read. It was kept as {0}, and a new game begins.",
        "저장 데이터를 읽을 수 없었어요. 원본은 {0}(으)로 보관하고, 새 게임을 시작해요.",
        "セーブデータを読み込めませんでした。元のデータは{0}として保管し、新しいゲームを始めます。"),
    "SaveNotWritable": (
        "Your progress cannot be saved right now: the save folder is read-only or the disk is "
        "full. The game keeps trying.",
        "지금은 진행 상황을 저장할 수 없어요. 저장 폴더가 읽기 전용이거나 디스크가 가득 찼어요. "
        "계속 다시 시도할게요.",
        "現在、進行状況を保存できません。保存フォルダーが読み取り専用か、ディスクがいっぱいです。"
        "保存は引き続き試みます。"),
    # Prompts.
    "ExitMessage": (
        "Quit the game? Your progress is saved.",
        "게임을 종료할까요? 진행 상황은 저장되었어요.",
        "ゲームを終了しますか？進行状況は保存されています。"),
    "CloudSaveInfo": (
        "Save your progress to the cloud? This replaces the copy stored there.",
        "진행 상황을 클라우드에 저장할까요? 기존 클라우드 데이터는 덮어써져요.",
        "進行状況をクラウドに保存しますか？クラウドのデータは上書きされます。"),
    "CloudLoadInfo": (
        "Load your cloud save? Progress on this device will be replaced.",
        "클라우드 데이터를 불러올까요? 이 기기의 진행 상황은 덮어써져요.",
        "クラウドのデータを読み込みますか？この端末の進行状況は上書きされます。"),
    "Yes": ("Yes", "예", "はい"),
    "No": ("No", "아니요", "いいえ"),
    # Tutorial popup.
    "TutorialTitleNew": ("New feature!", "새 기능 오픈!", "新機能オープン！"),
    "TutorialTitleTip": ("Tip", "도움말", "ヒント"),
    "TutorialReward": ("Reward: 200 crystals", "보상: 크리스탈 200개", "報酬：クリスタル200個"),
    # Menu buttons (tab labels and the tutorial popup's button line).
    "ButtonCollection": ("Collection", "도감", "図鑑"),
    "ButtonBattle": ("Battle", "전투", "バトル"),
    "ButtonPower": ("Power", "파워", "パワー"),
    "ButtonGrowth": ("Growth", "성장", "成長"),
    "ButtonSkill": ("Skills", "스킬", "スキル"),
    "ButtonAchievement": ("Trophies", "업적", "実績"),
    "ButtonPet": ("Pets", "펫", "ペット"),
    "ButtonExchange": ("Exchange", "교환소", "交換所"),
    "ButtonAd": ("Free Gifts", "무료 선물", "無料ギフト"),
    "ButtonRelic": ("Relics", "유물", "レリック"),
    "ButtonCharacter": ("Characters", "캐릭터", "キャラクター"),
    "ButtonHunt": ("Boss Hunt", "보스 사냥", "ボスハント"),
    # Other screen labels, for the scene's labels and buttons.
    "Settings": ("Settings", "설정", "設定"),
    "Language": ("Language", "언어", "言語"),
    "LanguageEng": ("English", "English", "English"),
    "LanguageKor": ("한국어", "한국어", "한국어"),
    "LanguageJap": ("日本語", "日本語", "日本語"),
    "Music": ("Music", "배경음", "BGM"),
    "Sound": ("Sound", "효과음", "効果音"),
    "PushMessage": ("Notifications", "알림", "通知"),
    "On": ("On", "켜기", "オン"),
    "Off": ("Off", "끄기", "オフ"),
    "Control": ("Controls", "조작 방식", "操作方法"),
    "ControlSling": ("Slingshot", "새총", "パチンコ"),
    "ControlSwipe": ("Swipe", "스와이프", "スワイプ"),
    "ScreenShake": ("Shake", "화면 흔들림", "画面の揺れ"),
    "CloudSave": ("Cloud Save", "클라우드 저장", "クラウド保存"),
    "CloudLoad": ("Cloud Load", "클라우드 불러오기", "クラウド読込"),
    "Leaderboard": ("Leaderboard", "랭킹", "ランキング"),
    "GameAchievements": ("Game Achievements", "게임 업적", "ゲーム実績"),
    "Identify": ("Identify", "감정하기", "鑑定する"),
    "FinishNow": ("Finish now", "바로 완료", "すぐ完了"),
    "Fight": ("Fight!", "전투 시작!", "バトル開始！"),
    "Retreat": ("Retreat", "후퇴", "撤退"),
    "NewTarget": ("New target", "대상 변경", "ターゲット変更"),
    "OK": ("OK", "확인", "OK"),
    "Close": ("Close", "닫기", "閉じる"),
}

# ---------------------------------------------------------------------------
# Abilities: id -> (growth row?, title, line 0, line 1 with {0} = value).
ABILITIES = {
    0: (False, ("Attack", "공격력", "攻撃力"),
        ("Damage dealt by every hit.", "한 번 부딪힐 때마다 주는 피해예요.", "1回ぶつかるごとに与えるダメージです。"),
        ("Damage: <color=#8fe3ff>{0}</color>", "피해: <color=#8fe3ff>{0}</color>", "ダメージ：<color=#8fe3ff>{0}</color>")),
    1: (False, ("Attack Bonus", "공격력 보너스", "攻撃力ボーナス"),
        ("Raises your attack by a percentage.", "공격력을 퍼센트만큼 올려 줘요.", "攻撃力をパーセントで上げます。"),
        ("Attack <color=#8fe3ff>+{0}%</color>", "공격력 <color=#8fe3ff>+{0}%</color>", "攻撃力<color=#8fe3ff>+{0}%</color>")),
    2: (False, ("Critical Chance", "치명타 확률", "クリティカル率"),
        ("Chance that a hit is critical.", "공격이 치명타가 될 확률이에요.", "攻撃がクリティカルになる確率です。"),
        ("Chance: <color=#8fe3ff>{0}%</color>", "확률: <color=#8fe3ff>{0}%</color>", "確率：<color=#8fe3ff>{0}%</color>")),
    3: (False, ("Critical Damage", "치명타 피해", "クリティカルダメージ"),
        ("Damage of a critical hit, in percent of attack.", "치명타가 터졌을 때의 피해예요 (공격력 대비 %).", "クリティカル時のダメージです（攻撃力に対する%）。"),
        ("Damage: <color=#8fe3ff>{0}%</color>", "피해: <color=#8fe3ff>{0}%</color>", "ダメージ：<color=#8fe3ff>{0}%</color>")),
    4: (True, ("Magnet Power", "자석 힘", "マグネットパワー"),
        ("How fast your magnet pulls pixels in.", "자석이 픽셀을 끌어당기는 속도예요.", "マグネットがピクセルを引き寄せる速さです。"),
        ("Pull: <color=#8fe3ff>{0}</color>", "당기는 힘: <color=#8fe3ff>{0}</color>", "引き寄せ：<color=#8fe3ff>{0}</color>")),
    5: (False, ("Shooting Speed", "발사 속도", "発射スピード"),
        ("How hard your creature is launched.", "캐릭터를 날리는 힘이에요.", "キャラクターを飛ばす力です。"),
        ("Force: <color=#8fe3ff>{0}</color>", "힘: <color=#8fe3ff>{0}</color>", "パワー：<color=#8fe3ff>{0}</color>")),
    6: (True, ("Pixel Value", "픽셀 가치", "ピクセル価値"),
        ("What every pixel you catch is worth.", "픽셀 하나를 모을 때 얻는 양이에요.", "ピクセル1つを集めたときの価値です。"),
        ("1 pixel = <color=#8fe3ff>{0}</color>", "픽셀 1개 = <color=#8fe3ff>{0}</color>", "ピクセル1個 = <color=#8fe3ff>{0}</color>")),
    7: (True, ("Pixel Rain", "픽셀 비", "ピクセルの雨"),
        ("Pixels that fall from the sky while you rest.", "전투하지 않을 때 하늘에서 내리는 픽셀이에요.", "バトル中以外に空から降ってくるピクセルです。"),
        ("<color=#8fe3ff>{0}</color> per second", "초당 <color=#8fe3ff>{0}</color>개", "毎秒<color=#8fe3ff>{0}</color>個")),
    8: (True, ("Fair Deal", "착한 거래", "お得な取引"),
        ("Takes a share off every evolution, at every form.", "어떤 형태에서든 진화에 필요한 픽셀을 일정 비율 줄여 줘요.", "どの形態でも進化に必要なピクセルを一定の割合で減らします。"),
        ("Evolution <color=#8fe3ff>-{0}%</color>", "진화 필요량 <color=#8fe3ff>-{0}%</color>", "進化に必要な量<color=#8fe3ff>-{0}%</color>")),
    9: (True, ("Magnet Range", "자석 범위", "マグネット範囲"),
        ("How far your magnet reaches.", "자석이 닿는 거리예요.", "マグネットが届く距離です。"),
        ("Range: <color=#8fe3ff>{0}</color>", "범위: <color=#8fe3ff>{0}</color>", "範囲：<color=#8fe3ff>{0}</color>")),
    10: (False, ("Momentum", "관성", "いきおい"),
         ("Keeps your creature moving after a strong shot.", "세게 날린 뒤에도 속도를 유지해 줘요.", "強く飛ばしたあとも速さを保ちます。"),
         ("Least speed: <color=#8fe3ff>{0}</color>", "최소 속도: <color=#8fe3ff>{0}</color>", "最低スピード：<color=#8fe3ff>{0}</color>")),
    11: (True, ("Pixel Bonus", "픽셀 보너스", "ピクセルボーナス"),
         ("Raises pixel value by a percentage.", "픽셀 가치를 퍼센트만큼 올려 줘요.", "ピクセル価値をパーセントで上げます。"),
         ("Pixel value <color=#8fe3ff>+{0}%</color>", "픽셀 가치 <color=#8fe3ff>+{0}%</color>", "ピクセル価値<color=#8fe3ff>+{0}%</color>")),
    12: (True, ("Rain Bonus", "비 보너스", "雨ボーナス"),
         ("Makes the pixel rain heavier by a percentage.", "픽셀 비를 퍼센트만큼 더 많이 내리게 해요.", "ピクセルの雨をパーセントで増やします。"),
         ("Rain <color=#8fe3ff>+{0}%</color>", "픽셀 비 <color=#8fe3ff>+{0}%</color>", "雨<color=#8fe3ff>+{0}%</color>")),
    13: (True, ("Discount", "할인", "割引"),
         ("Takes a percentage off every evolution.", "진화에 필요한 픽셀을 퍼센트만큼 깎아 줘요.", "進化に必要なピクセルをパーセントで割引します。"),
         ("Evolution <color=#8fe3ff>-{0}%</color>", "진화 필요량 <color=#8fe3ff>-{0}%</color>", "進化に必要な量<color=#8fe3ff>-{0}%</color>")),
}

# Skills, by row (button) index: title, line 0, line 1 with {0} = seconds.
LASTS = ("Lasts <color=#8fe3ff>{0}s</color>", "지속 시간 <color=#8fe3ff>{0}초</color>", "効果時間<color=#8fe3ff>{0}秒</color>")
SKILLS = [
    (("Black Hole", "블랙홀", "ブラックホール"),
     ("Your magnet grows huge and pulls everything in.", "자석이 엄청 커져서 모든 걸 끌어당겨요.", "マグネットが巨大になり、なんでも引き寄せます。"), LASTS),
    (("Double Value", "두 배 가치", "価値2倍"),
     ("Pixels and coins are worth double.", "픽셀과 코인의 가치가 두 배가 돼요.", "ピクセルとコインの価値が2倍になります。"), LASTS),
    (("Pixel Fall", "픽셀 폭포", "ピクセルフォール"),
     ("A heavy shower of pixels pours down.", "픽셀이 폭포처럼 쏟아져요.", "ピクセルが滝のように降り注ぎます。"), LASTS),
    (("Full Power", "풀 파워", "フルパワー"),
     ("Break any enemy with one touch. Bosses take double damage.", "닿기만 해도 적이 부서져요. 보스에게는 피해 두 배!", "触れるだけで敵を倒せます。ボスにはダメージ2倍！"), LASTS),
    (("Skill Reset", "스킬 초기화", "スキルリセット"),
     ("Watch a short ad to make every skill ready again.", "짧은 광고를 보면 모든 스킬을 바로 다시 쓸 수 있어요.", "短い広告を見ると、すべてのスキルがすぐに使えます。"),
     ("No upgrade needed", "업그레이드가 필요 없어요", "強化は不要です")),
]

# Relic families: title, line 0, line 1 with {0} = the family's total.
RELICS = [
    (("Ember Fang", "불씨 송곳니", "炎のキバ"),
     ("A fang that still glows. Sharpens every hit.", "아직도 빛나는 송곳니. 모든 공격이 날카로워져요.", "いまも光るキバ。すべての攻撃が鋭くなります。"),
     ("Attack <color=#8fe3ff>+{0}%</color>", "공격력 <color=#8fe3ff>+{0}%</color>", "攻撃力<color=#8fe3ff>+{0}%</color>")),
    (("Prism Seed", "프리즘 씨앗", "プリズムの種"),
     ("A seed that splits light into colours. Pixels shine brighter.", "빛을 무지개로 나누는 씨앗. 픽셀이 더 반짝여요.", "光を七色に分ける種。ピクセルがもっと輝きます。"),
     ("Pixel value <color=#8fe3ff>+{0}%</color>", "픽셀 가치 <color=#8fe3ff>+{0}%</color>", "ピクセル価値<color=#8fe3ff>+{0}%</color>")),
    (("Cloud Jar", "구름 항아리", "雲のツボ"),
     ("A jar with a little cloud inside. The rain grows heavier.", "작은 구름이 든 항아리. 픽셀 비가 더 많이 내려요.", "小さな雲が入ったツボ。雨がたくさん降ります。"),
     ("Pixel rain <color=#8fe3ff>+{0}%</color>", "픽셀 비 <color=#8fe3ff>+{0}%</color>", "ピクセルの雨<color=#8fe3ff>+{0}%</color>")),
    (("Lucky Eye", "행운의 눈", "ラッキーアイ"),
     ("It always finds the weak spot.", "언제나 약점을 찾아내요.", "いつも弱点を見つけてくれます。"),
     ("Critical chance <color=#8fe3ff>+{0}%</color>", "치명타 확률 <color=#8fe3ff>+{0}%</color>", "クリティカル率<color=#8fe3ff>+{0}%</color>")),
    (("Void Pearl", "공허의 진주", "虚空の真珠"),
     ("A pearl as dark as night. The black hole lasts longer.", "밤처럼 검은 진주. 블랙홀이 더 오래 가요.", "夜のように黒い真珠。ブラックホールが長持ちします。"),
     ("Black Hole <color=#8fe3ff>+{0}s</color>", "블랙홀 <color=#8fe3ff>+{0}초</color>", "ブラックホール<color=#8fe3ff>+{0}秒</color>")),
    (("Twin Mirror", "쌍둥이 거울", "双子の鏡"),
     ("Whatever it sees, it sees twice. Double Value lasts longer.", "비친 것은 무엇이든 두 개. 두 배 가치가 더 오래 가요.", "映したものは何でも2つに。価値2倍が長持ちします。"),
     ("Double Value <color=#8fe3ff>+{0}s</color>", "두 배 가치 <color=#8fe3ff>+{0}초</color>", "価値2倍<color=#8fe3ff>+{0}秒</color>")),
    (("Rain Bell", "비의 종", "雨の鈴"),
     ("Ring it and the sky opens. Pixel Fall lasts longer.", "흔들면 하늘이 열려요. 픽셀 폭포가 더 오래 가요.", "鳴らすと空がひらきます。ピクセルフォールが長持ちします。"),
     ("Pixel Fall <color=#8fe3ff>+{0}s</color>", "픽셀 폭포 <color=#8fe3ff>+{0}초</color>", "ピクセルフォール<color=#8fe3ff>+{0}秒</color>")),
    (("Star Heart", "별의 심장", "星の心臓"),
     ("It beats like a tiny star. Full Power lasts longer.", "작은 별처럼 두근거려요. 풀 파워가 더 오래 가요.", "小さな星のように脈打ちます。フルパワーが長持ちします。"),
     ("Full Power <color=#8fe3ff>+{0}s</color>", "풀 파워 <color=#8fe3ff>+{0}초</color>", "フルパワー<color=#8fe3ff>+{0}秒</color>")),
    (("Thrift Coin", "절약 동전", "節約コイン"),
     ("A lucky coin that haggles for you. Evolution costs less.", "대신 흥정해 주는 행운의 동전. 진화가 저렴해져요.", "かわりに値切ってくれる幸運のコイン。進化が安くなります。"),
     ("Evolution <color=#8fe3ff>-{0}%</color>", "진화 필요량 <color=#8fe3ff>-{0}%</color>", "進化に必要な量<color=#8fe3ff>-{0}%</color>")),
    (("Storm Crown", "폭풍의 왕관", "嵐の王冠"),
     ("Crackles with thunder. Critical hits strike harder.", "천둥이 치는 왕관. 치명타가 더 강해져요.", "雷がはじける王冠。クリティカルがもっと強くなります。"),
     ("Critical damage <color=#8fe3ff>+{0}%</color>", "치명타 피해 <color=#8fe3ff>+{0}%</color>", "クリティカルダメージ<color=#8fe3ff>+{0}%</color>")),
]

# Field objects (pets), by id: title, explanation.
PETS = [
    (("Prism Cannon", "프리즘 대포", "プリズム砲"),
     ("Now and then it fires big, valuable pixels.", "가끔씩 크고 값진 픽셀을 쏘아 올려요.", "ときどき大きくて価値の高いピクセルを撃ち出します。")),
    (("Sweeper", "청소부", "おそうじくん"),
     ("Sweeps across the field and scoops up falling pixels.", "필드를 오가며 떨어지는 픽셀을 쓸어 담아요.", "フィールドを行き来して、落ちてくるピクセルを集めます。")),
    (("Sprinkler", "스프링클러", "スプリンクラー"),
     ("Sprays a shower of small pixels.", "작은 픽셀을 소나기처럼 뿌려요.", "小さなピクセルをシャワーのようにまきます。")),
    (("Spring", "스프링", "バネ"),
     ("Bounces your creature off at top speed.", "캐릭터를 엄청난 속도로 튕겨 보내요.", "キャラクターを猛スピードではね飛ばします。")),
    (("Twin Cannon", "쌍둥이 대포", "ツイン砲"),
     ("Shoots a steady stream of pixels.", "픽셀을 쉬지 않고 쏘아 대요.", "ピクセルを休まず撃ち続けます。")),
    (("Glue Pad", "끈끈이 패드", "ネバネバパッド"),
     ("Sticky! Slow things that touch it stop dead.", "끈적끈적! 느리게 닿은 건 그대로 멈춰요.", "ネバネバ！ゆっくり触れたものはピタッと止まります。")),
    (("Hourglass Pot", "모래시계 화분", "すなどけいの鉢"),
     ("Grows a fruit that speeds up time.", "시간을 빠르게 하는 열매가 열려요.", "時間を速くする実がなります。")),
    (("Gem Pot", "보석 화분", "ほうせきの鉢"),
     ("Grows a fruit full of crystals.", "크리스탈이 가득 든 열매가 열려요.", "クリスタルがたっぷり入った実がなります。")),
]

# Achievements, by row: title, explanation with {0} = the current goal.
ACHIEVEMENTS = [
    (("Sunny Day", "맑은 날", "晴れの日"),
     ("Defeat {0} enemies", "적을 {0}마리 물리치기", "敵を{0}体たおす")),
    (("Soft Touch", "부드러운 손길", "やさしいタッチ"),
     ("Hit enemies {0} times", "적을 {0}번 때리기", "敵に{0}回ぶつかる")),
    (("Transformer", "변신의 달인", "変身マスター"),
     ("Grade up {0} times", "등급 업 {0}번 하기", "グレードアップを{0}回する")),
    (("Decipher", "감정사", "鑑定士"),
     ("Identify {0} relics", "유물 {0}개 감정하기", "レリックを{0}個鑑定する")),
    (("Skillful", "스킬 장인", "スキルの達人"),
     ("Use skills {0} times", "스킬 {0}번 사용하기", "スキルを{0}回使う")),
    (("Supersonic", "초음속", "超音速"),
     ("Upgrade Shooting Speed {0} times", "발사 속도 {0}번 강화하기", "発射スピードを{0}回強化する")),
    (("Saving for the Future", "미래를 위한 저축", "未来への貯金"),
     ("Upgrade Fair Deal {0} times", "착한 거래 {0}번 강화하기", "お得な取引を{0}回強化する")),
    (("Full House", "풀 하우스", "満員御礼"),
     ("Gain {0} pet levels", "펫 레벨 {0}번 얻기", "ペットのレベルを{0}回上げる")),
]

# Tutorials: row name -> (name line, explanation).
TUTORIALS = {
    "TutorialEvolution": (
        ("Evolution", "진화", "進化"),
        ("Gather the pixels on the counter and your creature evolves! Every new form joins your Collection and pays crystals once.",
         "카운터에 적힌 만큼 픽셀을 모으면 진화해요! 새 모습은 도감에 등록되고, 한 번씩 크리스탈을 받을 수 있어요.",
         "カウンターの数だけピクセルを集めると進化します！新しい姿は図鑑に登録され、1回ずつクリスタルがもらえます。")),
    "TutorialNormalMonster": (
        ("Battle", "전투", "バトル"),
        ("Enemies are coming! Drag anywhere and let go to sling your creature. Don't let them reach the bottom line. Broken enemies drop coins.",
         "적이 몰려와요! 아무 곳이나 끌었다 놓으면 캐릭터가 날아가요. 적이 아래쪽 선에 닿지 않게 막아 주세요. 부순 적은 코인을 떨어뜨려요.",
         "敵がやってきます！どこでもドラッグして離すとキャラクターが飛びます。敵を下の線まで行かせないで。倒した敵はコインを落とします。")),
    "TutorialPower": (
        ("Power Upgrades", "파워 강화", "パワー強化"),
        ("Lost a wave? Spend pixels on Attack and other power upgrades, then try again. Pixels spent here delay evolution a little, so choose wisely.",
         "웨이브에서 졌나요? 픽셀로 공격력 같은 파워를 강화하고 다시 도전해 보세요. 여기에 쓴 픽셀만큼 진화가 늦어지니 잘 골라요.",
         "ウェーブに負けたら、ピクセルで攻撃力などのパワーを強化して再挑戦！使ったピクセルの分だけ進化が遅れるので、よく考えてね。")),
    "TutorialGrowth": (
        ("Growth Upgrades", "성장 강화", "成長強化"),
        ("Coins from battles buy growth upgrades: richer pixels, heavier rain and a stronger magnet.",
         "전투에서 얻은 코인으로 성장을 강화할 수 있어요. 픽셀 가치, 픽셀 비, 자석이 좋아져요.",
         "バトルで手に入れたコインで成長を強化できます。ピクセル価値、雨、マグネットがパワーアップ！")),
    "TutorialSkill": (
        ("Skills", "스킬", "スキル"),
        ("Tap a skill button to use it. When its effect ends it needs time to recharge. Upgrade skills with coins to make them last longer.",
         "스킬 버튼을 누르면 발동해요. 효과가 끝나면 다시 쓸 때까지 시간이 필요해요. 코인으로 강화하면 더 오래 지속돼요.",
         "スキルボタンをタップすると発動します。効果が終わると再使用まで時間がかかります。コインで強化すると長持ちします。")),
    "TutorialAchievement": (
        ("Achievements", "업적", "実績"),
        ("Reach goals to earn crystals. Tap Get whenever the button lights up.",
         "목표를 달성하면 크리스탈을 받아요. 버튼이 빛나면 받기를 눌러 주세요.",
         "目標を達成するとクリスタルがもらえます。ボタンが光ったら受け取ってね。")),
    "TutorialBoss": (
        ("Boss Ahead!", "보스 등장!", "ボス出現！"),
        ("The next wave is a boss. Beat it before the time bar runs out! Full Power deals double damage to bosses.",
         "다음 웨이브는 보스예요. 시간 바가 다 줄기 전에 물리쳐요! 풀 파워는 보스에게 피해가 두 배예요.",
         "次のウェーブはボスです。時間バーがなくなる前に倒そう！フルパワーならボスにダメージ2倍！")),
    "TutorialPet": (
        ("Pets", "펫", "ペット"),
        ("The boss left a pet behind! Pets work on their own, rest to recharge, then work again. Level them up with coins.",
         "보스가 펫을 남겼어요! 펫은 알아서 일하고, 쉬면서 충전한 뒤 다시 일해요. 코인으로 레벨을 올려 보세요.",
         "ボスがペットを残していきました！ペットは自分で働き、休んで充電してまた働きます。コインでレベルアップしよう。")),
    "TutorialExchange": (
        ("Exchange", "교환소", "交換所"),
        ("Trade crystals for pixels or coins. The offers grow as you progress.",
         "크리스탈을 픽셀이나 코인으로 바꿀 수 있어요. 진행할수록 교환량이 늘어나요.",
         "クリスタルをピクセルやコインに交換できます。進むほど交換できる量が増えます。")),
    "TutorialAd": (
        ("Free Gifts", "무료 선물", "無料ギフト"),
        ("Watch a short ad for crystals or double speed. Each offer has its own cooldown.",
         "짧은 광고를 보고 크리스탈이나 속도 2배를 받아요. 선물마다 다시 받을 때까지 시간이 필요해요.",
         "短い広告を見てクリスタルやスピード2倍をゲット。ギフトごとに受け取れる間隔があります。")),
    "TutorialRelic": (
        ("Relics", "유물", "レリック"),
        ("Relics give lasting bonuses. Find them in treasure boxes, and earn one each time your creature changes line. Max a relic out to merge it into the next rank.",
         "유물은 영구 보너스를 줘요. 보물 상자에서 찾거나, 새로운 계열로 변신할 때마다 하나씩 얻어요. 최고 레벨이 되면 다음 등급으로 합칠 수 있어요.",
         "レリックはずっと効くボーナス。宝箱から見つかるほか、新しい系統に変わるたびに1つもらえます。最大レベルになると次のランクに合成できます。")),
    "TutorialCharacter": (
        ("Characters", "캐릭터", "キャラクター"),
        ("You can take the look of any form you've collected. It only changes the look, so pick your favourite!",
         "모은 모습 중 마음에 드는 걸로 바꿀 수 있어요. 겉모습만 바뀌니 좋아하는 걸 골라 보세요!",
         "集めた姿ならどれにでも見た目を変えられます。見た目だけなので、お気に入りを選んでね！")),
    "TutorialTreasureBox": (
        ("Treasure Box", "보물 상자", "宝箱"),
        ("You found a treasure box! Drag it into the identifier and tap Identify. It turns into a relic when the time is up, or at once for 200 crystals.",
         "보물 상자를 찾았어요! 감정 칸으로 끌어다 놓고 감정하기를 눌러요. 시간이 지나면 유물이 되고, 크리스탈 200개로 바로 열 수도 있어요.",
         "宝箱を見つけました！鑑定スロットにドラッグして「鑑定する」をタップ。時間がたつとレリックに。クリスタル200個ですぐ開けることもできます。")),
    "TutorialBossHunt": (
        ("Boss Hunt", "보스 사냥", "ボスハント"),
        ("Challenge a boss whenever you like. The silhouette shows a form you haven't met yet.",
         "언제든 보스에게 도전할 수 있어요. 실루엣은 아직 만나지 못한 모습이에요.",
         "いつでもボスに挑戦できます。シルエットはまだ出会っていない姿です。")),
}

# Forms: ten lines of four. Title = stage word + line name; explanation =
# stage sentence + line sentence.
LINES = [
    (("Sprout", "새싹", "フタバ"),
     ("Born from a fallen leaf. Loves sunny days.", "떨어진 잎사귀에서 태어났어요. 맑은 날을 좋아해요.", "落ち葉から生まれました。はれた日が大好き。")),
    (("Ember", "불씨", "ヒノコ"),
     ("A warm little flame that never goes out.", "절대 꺼지지 않는 따뜻한 작은 불꽃이에요.", "けっして消えない、あたたかな小さい炎です。")),
    (("Ripple", "물결", "サザナミ"),
     ("Hums a tune as it rolls along.", "굴러가며 콧노래를 불러요.", "ころころ転がりながら鼻歌をうたいます。")),
    (("Breeze", "산들바람", "ソヨカゼ"),
     ("Light as air and twice as quick.", "공기처럼 가볍고 두 배나 빨라요.", "空気のように軽くて、とってもすばやい。")),
    (("Pebble", "조약돌", "コイシ"),
     ("Small, round and very stubborn.", "작고 동글동글하지만 고집이 세요.", "小さくて丸いけれど、とてもがんこ。")),
    (("Spark", "번개", "イナズマ"),
     ("Crackles with joy whenever it moves.", "움직일 때마다 신나서 찌릿찌릿해요.", "動くたびにうれしくてビリビリします。")),
    (("Frost", "서리", "ツララ"),
     ("Cool-headed, with a heart of snow.", "눈처럼 하얀 마음을 가진 침착한 친구예요.", "雪のような心をもった、れいせいな子です。")),
    (("Bloom", "꽃망울", "ツボミ"),
     ("Smells sweet and makes everyone smile.", "달콤한 향기로 모두를 웃게 해요.", "あまい香りでみんなを笑顔にします。")),
    (("Shade", "그림자", "カゲ"),
     ("Shy by day, bold by night.", "낮에는 수줍고 밤에는 대담해요.", "昼はてれ屋、夜は大たん。")),
    (("Nova", "별빛", "ホシクズ"),
     ("A piece of a star that came down to play.", "놀러 내려온 별의 조각이에요.", "遊びにおりてきた星のかけらです。")),
]
STAGES = [
    (("Baby {0}", "아기 {0}", "ベビー{0}"),
     ("Still a baby!", "아직 아기예요!", "まだ赤ちゃん！")),
    (("Little {0}", "꼬마 {0}", "チビ{0}"),
     ("Growing fast.", "쑥쑥 자라는 중이에요.", "ぐんぐん成長中。")),
    (("{0}", "{0}", "{0}"),
     ("All grown up.", "어엿하게 다 컸어요.", "すっかり大人です。")),
    (("Grand {0}", "대왕 {0}", "キング{0}"),
     ("The mightiest of its line.", "같은 계열 중 가장 강해요.", "この系統でいちばん強い姿。")),
]

# Texts of the tutorial's first drag, the boss hunt, the settings screen's save tools and the cloud
# and leaderboard screens.
SCREEN_TEXTS = {
    "FirstDrag": ("Drag anywhere, then let go to sling your creature!", "화면 아무 곳이나 끌었다가 놓으면 캐릭터가 날아가요!", "画面のどこでもドラッグして離すと、キャラクターが飛んでいきます！"),
    "Backups": ("Backups", "백업", "バックアップ"),
    "Export": ("Export", "내보내기", "書き出し"),
    "Import": ("Import", "가져오기", "読み込み"),
    "SaveTools": ("Save data", "저장 데이터", "セーブデータ"),
    "HuntExpl": ("Beat the boss before the time runs out!", "시간이 끝나기 전에 보스를 물리치세요!", "時間切れになる前にボスを倒そう！"),
    "BackupDone": ("Backup saved. The newest {0} are kept.", "백업했어요. 최근 {0}개가 보관돼요.", "バックアップしました。新しい{0}件を保存します。"),
    "ExportDone": ("Your save was written to:\n{0}", "저장 데이터를 여기에 썼어요:\n{0}", "セーブデータを書き出しました：\n{0}"),
    "SaveToolFailed": ("That did not work:\n{0}", "실패했어요:\n{0}", "できませんでした：\n{0}"),
    "ImportInfo": ("Replace this game's progress with the save in:\n{0}\nThe game starts again.", "이 게임의 진행을 다음 저장 데이터로 바꿀까요?\n{0}\n게임이 다시 시작돼요.", "この進行状況を次のセーブデータで置き換えますか？\n{0}\nゲームは最初から読み込み直します。"),
    "CloudCompareLoad": ("Replace this device's progress with the cloud copy?\nThis device: {0}\nCloud: {1}\nThis device's copy is kept: you can undo the load in the settings.", "이 기기의 진행 상황을 클라우드 데이터로 바꿀까요?\n이 기기: {0}\n클라우드: {1}\n이 기기의 데이터는 보관되어 설정에서 되돌릴 수 있어요.", "この端末の進行状況をクラウドのデータに置き換えますか？\nこの端末: {0}\nクラウド: {1}\nこの端末のデータは保管され、設定から元に戻せます。"),
    "CloudConflict": ("The cloud copy was changed on another device.\nThis device: {0}\nCloud: {1}\nOverwrite the cloud copy with this device's progress?", "다른 기기에서 클라우드 데이터가 바뀌었어요.\n이 기기: {0}\n클라우드: {1}\n이 기기의 진행 상황으로 클라우드 데이터를 덮어쓸까요?", "別の端末でクラウドのデータが変更されました。\nこの端末: {0}\nクラウド: {1}\nこの端末の進行状況でクラウドのデータを上書きしますか？"),
    "CloudCopyLine": ("form {0}, wave {1}, {2} pixels, {3} crystals, {4}", "{0}단계, 웨이브 {1}, 픽셀 {2}, 크리스탈 {3}, {4}", "フォーム{0}、ウェーブ{1}、ピクセル{2}、クリスタル{3}、{4}"),
    "CloudSavedNow": ("now", "지금", "現在"),
    "CloudSavedTimes": ("cloud version {0}", "클라우드 버전 {0}", "クラウド版{0}"),
    "CloudSavedAt": ("saved {0}", "{0} 저장", "{0}保存"),
    "CloudSavedUnknown": ("save time unknown", "저장 시각 모름", "保存日時不明"),
    # {0} year, {1} month, {2} day, {3} hour 0-23, {4} minute (two digits), {5} hour 1-12, {6} TimeAm/TimePm;
    # every language must fill the same ones
    "CloudDateTime": ("{1}/{2}/{0}, {5}:{4} {6}", "{0}. {1}. {2}. {6} {5}:{4}", "{0}/{1}/{2} {6}{5}:{4}"),
    "TimeAm": ("AM", "오전", "午前"),
    "TimePm": ("PM", "오후", "午後"),
    "CloudKept": ("The cloud copy was left as it is.", "클라우드 데이터를 그대로 두었어요.", "クラウドのデータはそのままです。"),
    "CloudUndoLoad": ("Undo the last cloud load", "마지막 클라우드 불러오기 되돌리기", "最後のクラウド読み込みを元に戻す"),
    "CloudNothingToUndo": ("There is no cloud load to undo.", "되돌릴 클라우드 불러오기가 없어요.", "元に戻すクラウド読み込みはありません。"),
    "CloudLoading": ("Reading the cloud copy...", "클라우드 데이터를 읽는 중...", "クラウドのデータを読み込み中..."),
    "LeaderboardTitle": ("Leaderboard: highest wave", "순위표: 최고 웨이브", "ランキング: 最高ウェーブ"),
    "LeaderboardYou": ("You", "나", "あなた"),
    "LeaderboardEmpty": ("No scores yet.", "아직 기록이 없어요.", "まだ記録がありません。"),
    "CloudLoadUndone": ("The last cloud load was undone.", "마지막 클라우드 불러오기를 되돌렸어요.", "最後のクラウド読み込みを元に戻しました。"),
    "LeaderboardRow": ("#{0}   {1}   wave {2}", "#{0}   {1}   웨이브 {2}", "#{0}   {1}   ウェーブ{2}"),
    "LeaderboardPlayer": ("Player {0}", "플레이어 {0}", "プレイヤー{0}"),
    "LeaderboardButton": ("Ranking", "순위", "ランキング"),
    "CloudSaveButton": ("Cloud save", "클라우드 저장", "クラウド保存"),
    "CloudLoadButton": ("Cloud load", "불러오기", "読み込み"),
    "CloudUndoButton": ("Undo load", "되돌리기", "元に戻す"),
    "CloudCaption": ("Cloud and ranking", "클라우드와 순위", "クラウドとランキング"),
    # The level of the creature, an upgrade, a pet or an achievement.
    "LevelLabel": ("Lv.{0}", "레벨 {0}", "レベル{0}"),
    "LevelMaxLabel": ("Lv.Max", "최대 레벨", "最大レベル"),
    # How far the lowest enemy has sunk towards the line, on a menu page that covers it.
    "EnemyLineGauge": ("Enemies {0}% of the way to the line", "적이 선까지 {0}% 내려왔어요",
                       "敵がラインまで{0}%接近中"),
    # The loading screen, in the stored language.
    "LoadingProgress": ("Loading... {0}%", "불러오는 중... {0}%", "読み込み中... {0}%"),
    # The relic screen with no box yet says where boxes come from.
    "RelicEmptyHint": (
        "No treasure boxes yet. They come from relic fruits: break the pots among the enemies, "
        "and from wave 40 the presents too.",
        "아직 보물 상자가 없어요. 보물 상자는 유물 열매에서 나와요. 적 사이의 항아리를 깨고, "
        "웨이브 40부터는 선물 상자도 깨 보세요.",
        "まだ宝箱がありません。宝箱はレリックの実から出ます。敵にまじったつぼを割りましょう。"
        "ウェーブ40からはプレゼントからも出ます。"),
    # The backups page under Settings.
    "BackupNow": (
        "Back up now",
        "지금 백업",
        "今すぐバックアップ"),
    "BackupsInfo": (
        "The newest {0} are kept. Tap one to put it back.",
        "최근 {0}개가 보관돼요. 누르면 그 백업으로 되돌려요.",
        "新しい{0}件を保存します。タップするとそのバックアップに戻せます。"),
    "NoBackups": (
        "No backups yet.\nMake one with the button above; the game also makes one at each start and every hour of play.",
        "아직 백업이 없어요.\n위 버튼으로 만들 수 있어요. 게임을 시작할 때와 1시간마다 자동으로도 만들어져요.",
        "まだバックアップがありません。\n上のボタンで作れます。起動するたびとプレイ1時間ごとにも自動で作られます。"),
    "BackupUnreadable": (
        "Unreadable: damaged, cannot be put back",
        "읽을 수 없음: 손상되어 되돌릴 수 없어요",
        "読み込めません：壊れているため戻せません"),
    "SaveLine": (
        "form {0}, wave {1}, {2} pixels",
        "{0}단계, 웨이브 {1}, 픽셀 {2}",
        "フォーム{0}、ウェーブ{1}、ピクセル{2}"),
    "BackupRestoreInfo": (
        "Put this backup back?\nBackup of {0}:\n{1}\nIt replaces your progress now:\n{2}\nThat progress is kept as a backup first. The game starts again.",
        "이 백업으로 되돌릴까요?\n{0} 백업:\n{1}\n지금 진행 상황을 바꿔요:\n{2}\n지금 진행 상황은 먼저 백업돼요. 게임이 다시 시작돼요.",
        "このバックアップに戻しますか？\n{0}のバックアップ：\n{1}\n今の進行状況を置き換えます：\n{2}\n今の進行状況は先にバックアップされます。ゲームは読み込み直します。"),
    "BackupRestored": (
        "The backup of {0} was put back:\n{1}\nThe progress it replaced is kept among the backups.",
        "{0} 백업으로 되돌렸어요:\n{1}\n바뀌기 전 진행 상황은 백업에 보관돼요.",
        "{0}のバックアップに戻しました：\n{1}\n置き換えた進行状況はバックアップに保存されています。"),
    "BackupNotRestored": (
        "The backup could not be put back. Your progress is as it was.",
        "백업으로 되돌리지 못했어요. 진행 상황은 그대로예요.",
        "バックアップに戻せませんでした。進行状況はそのままです。"),
}


def rows():
    """All rows of the text sheet, in a stable order."""
    out = []

    def add(key, texts):
        eng, kor, jap = texts
        out.append({"key": key, "eng": eng, "kor": kor, "jap": jap})

    for key, texts in FIXED.items():
        add(key, texts)
    for n, (growth, title, line0, line1) in sorted(ABILITIES.items()):
        prefix = "AbilityGrowth" if growth else "AbilityPower"
        add(f"{prefix}Title{n}", title)
        add(f"{prefix}Expl{n}-0", line0)
        add(f"{prefix}Expl{n}-1", line1)
    for n, (title, line0, line1) in enumerate(SKILLS):
        add(f"SkillTitle{n}", title)
        add(f"SkillExpl{n}-0", line0)
        add(f"SkillExpl{n}-1", line1)
    for n, (title, line0, line1) in enumerate(RELICS):
        add(f"RelicTitle{n}", title)
        add(f"RelicExpl{n}-0", line0)
        add(f"RelicExpl{n}-1", line1)
    for n, (title, expl) in enumerate(PETS):
        add(f"PetTitle{n}", title)
        add(f"PetExpl{n}", expl)
    for n, (title, expl) in enumerate(ACHIEVEMENTS):
        add(f"AchieveTitle{n}", title)
        add(f"AchieveExpl{n}", expl)
    for name, (title, expl) in TUTORIALS.items():
        add(name, title)
        add(name + "Expl", expl)
    for line, (names, line_expl) in enumerate(LINES):
        for stage, (titles, stage_expl) in enumerate(STAGES):
            form = line * 4 + stage
            add(f"MonTitle{form}", tuple(t.format(n) for t, n in zip(titles, names)))
            sep = (" ", " ", "")
            add(f"MonExpl{form}", tuple(s + p + l for s, p, l in zip(stage_expl, sep, line_expl)))
    for key, texts in SCREEN_TEXTS.items():
        add(key, texts)
    return out


def write(sheets_dir):
    table = rows()
    keys = [r["key"] for r in table]
    if len(keys) != len(set(keys)):
        raise SystemExit("duplicate text keys")
    data = {"SheetName": "General", "WorksheetName": "Sheet1", "rows": table}
    with open(os.path.join(sheets_dir, "General.json"), "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")
    with open(os.path.join(sheets_dir, "text_keys.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(keys) + "\n")
