# SPDX-FileCopyrightText: 2026 The Zultra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# French texts of the program, by context and English source; fill-translations writes them into
# zultra_fr.ts. Kept as data so that a review reads every pair side by side.
FR = {
    "Usage": {
        "Usage: zultra [FILE]... [/s FILE...]\n"
        "Ear training: intervals, melodies and chords played on a MIDI synthesiser.\n"
        "\n"
        "  FILE       a setup file (.ZUL) or a score log (.ZUS) to open; at most two\n"
        "  /s         open the files that follow as score logs, whatever their extension\n"
        "  --version  print the version and exit\n"
        "  --help     print this help and exit\n":
            "Utilisation\u00a0: zultra [FICHIER]... [/s FICHIER...]\n"
            "Entra\u00eenement de l'oreille\u00a0: intervalles, m\u00e9lodies et accords jou\u00e9s sur un\n"
            "synth\u00e9tiseur MIDI.\n"
            "\n"
            "  FICHIER    un fichier de r\u00e9glages (.ZUL) ou un journal des scores (.ZUS) \u00e0\n"
            "             ouvrir\u00a0; deux au plus\n"
            "  /s         ouvrir les fichiers qui suivent comme journaux des scores, quelle que\n"
            "             soit leur extension\n"
            "  --version  afficher la version et quitter\n"
            "  --help     afficher cette aide et quitter\n",
    },
    "Ports": {
        "Built-in synthesiser": "Synthétiseur intégré",
    },
    "Dialogs": {
        "Zultra - MIDI Patch": "Zultra - Programme MIDI",
        "MIDI Patch (1-128):": "Programme MIDI (1-128)\u00a0:",
        "Send Program Change": "Envoyer le changement",
        "OK": "OK",
        "Cancel": "Annuler",
        "Zultra Version 1.1": "Zultra version 1.1",
        "Zultra - Three-Note Chords Settings": "Zultra - Réglages des accords de trois sons",
        "Major Chords": "Accords majeurs",
        "Fundamental": "Fondamental",
        "1st. Inversion": "1er renv.",
        "2nd. Inversion": "2e renv.",
        "3rd. Inversion": "3e renv.",
        "Minor Chords": "Accords mineurs",
        "Diminished Chords": "Accords diminués",
        "Timed Test": "Chronométré",
        "Duration (minutes):": "Durée (minutes)\u00a0:",
        "Augmented Chords": "Accords augmentés",
        "Reference Note": "Référence",
        "Note Duration (1/100 seconds):": "Durée des notes (1/100 s)\u00a0:",
        "Quick Answer Box": "Réponse rapide",
        "Zultra - Four-Note Chords Settings": "Zultra - Réglages des accords de quatre sons",
        "Dominant Sevenths": "Septièmes de dominante",
        "Major Sevenths": "Septièmes majeures",
        "Minor Sevenths": "Septièmes mineures",
        "Half Diminished Sevenths": "Septièmes de sensible",
        "Diminished Sevenths": "Septièmes diminuées",
        "Zultra - Harmonic Intervals Settings": "Zultra - Réglages des intervalles harmoniques",
        "Range": "Étendue",
        "½ Octave": "½ octave",
        "1 Octave": "1 octave",
        "1½ Octave": "1½ octave",
        "2 Octaves": "2 octaves",
        "Zultra - Melodic Intervals Settings": "Zultra - Réglages des intervalles mélodiques",
        "Zultra - MIDI Ports": "Zultra - Ports MIDI",
        "MIDI Out Port:": "Port de sortie MIDI\u00a0:",
        "MIDI In Port:": "Port d'entrée MIDI\u00a0:",
        "Zultra - Melody Settings": "Zultra - Réglages de la mélodie",
        "Scale Type": "Gamme",
        "Diatonic": "Diatonique",
        "Chromatic": "Chromatique",
        "Total Notes": "Nombre de notes",
        "Zultra - Reset Score": "Zultra - Remise à zéro",
        "Melodic Intervals": "Int. mélodiques",
        "Harmonic Intervals": "Int. harmoniques",
        "Melody": "Mélodie",
        "Three Notes Chords": "Accords de trois sons",
        "Four Notes Chords": "Accords de quatre sons",
        "Reset Score of:": "Remettre à zéro\u00a0:",
        "Reset All": "Tout",
        "Zultra - Score": "Zultra - Score",
        "Score": "Score",
        "Hits": "Justes",
        "Retry": "Reprises",
        "Repeat": "Répét.",
        "Notes": "Notes",
        "Time": "Temps",
        "Three-Note Chords": "Accords de 3 sons",
        "Four-Note Chords": "Accords de 4 sons",
        "Zultra - MIDI Channel": "Zultra - Canal MIDI",
        "Zultra": "Zultra",
        "Yes": "Oui",
        "Save as default": "Par défaut",
        "No": "Non",
        "Zultra - Score Formula": "Zultra - Formule du score",
        "The SCORE will be calculated using the following formula:":
            "Le SCORE sera calculé selon la formule suivante\u00a0:",
        "Score = Hit Percent - Retry Value - Repeat Value":
            "Score = % justes - valeur reprises - valeur répétitions",
        "where:": "où\u00a0:",
        "Retry Value =": "Valeur reprises =",
        "Retry percent /": "% reprises /",
        "Zero": "Zéro",
        "Repeat Value =": "Valeur répétitions =",
        "Repeat percent /": "% répétitions /",
        "Defaults": "Défauts",
        "Zultra - Copy to Clipboard": "Zultra - Copier dans le presse-papiers",
        "Three-note chords": "Accords de trois sons",
        "Four-note chords": "Accords de quatre sons",
        "Topics": "Exercices",
        "Total notes": "Nombre de notes",
        "Items": "Valeurs",
        "Use": "Forme",
        "Percent": "Pourcent",
        "Value": "Valeur",
        "Printing Score Log...": "Impression du journal...",
        "Update Score Log?": "Mettre à jour le journal ?",
        "WARNING: Zultra resets score totals after updating the Score Log!":
            "ATTENTION\u00a0: Zultra remet les scores à zéro après la mise à jour du journal !",
        "End of timed test.": "Fin du test chronométré.",
        "Your score:": "Votre score\u00a0:",
        "Zultra Setup": "Installation de Zultra",
        "This is the first time you run Zultra. Now that Zultra is installed you should let the program perform the following actions:":
            "C'est la première fois que vous lancez Zultra. Maintenant que Zultra est installé, laissez le programme effectuer les actions suivantes\u00a0:",
        "Register Zultra Files": "Enregistrer les fichiers Zultra",
        "Registering Zultra files extensions is important if you want the desktop to know what program it should run when a Zultra file is double clicked in a file manager window.":
            "Enregistrer les extensions des fichiers Zultra permet au bureau de savoir quel programme lancer quand on double-clique sur un fichier Zultra dans le gestionnaire de fichiers.",
        "Register Zultra files extensions": "Enregistrer les extensions Zultra",
        "Create Applications Menu Folder": "Créer un dossier dans le menu des applications",
        "You should create a folder in the applications menu for Zultra and other related files.":
            "Créez un dossier Zultra dans le menu des applications pour Zultra et ses fichiers.",
        "Create a Zultra applications menu folder": "Créer le dossier Zultra du menu",
        "Play My Answer": "Jouer ma réponse",
        "Feedback in the window": "Résultat dans la fenêtre",
        "Intervals...": "Intervalles...",
        "Zultra - Sound": "Zultra - Son",
        "SoundFont of the built-in synthesizer:": "SoundFont du synthétiseur intégré\u00a0:",
        "&Other File...": "&Autre fichier...",
        "Vary the instrument in each question of": "Varier l'instrument à chaque question de",
        "picked from:": "parmi\u00a0:",
        "Piano": "Piano",
        "Strings": "Cordes",
        "Flute": "Flûte",
        "Guitar": "Guitare",
        "Organ": "Orgue",
        "Trumpet": "Trompette",
        "Zultra - Intervals": "Zultra - Intervalles",
        "Unison": "Unisson",
        "Minor 2nd": "2de mineure",
        "Major 2nd": "2de majeure",
        "Minor 3rd": "3ce mineure",
        "Major 3rd": "3ce majeure",
        "Perfect 4th": "4te juste",
        "Tritone": "Triton",
        "Perfect 5th": "5te juste",
        "Minor 6th": "6te mineure",
        "Major 6th": "6te majeure",
        "Minor 7th": "7e mineure",
        "Major 7th": "7e majeure",
        "Octave": "Octave",
        "Minor 9th": "9e mineure",
        "Major 9th": "9e majeure",
        "Minor 10th": "10e mineure",
        "Major 10th": "10e majeure",
        "Perfect 11th": "11e juste",
        "Augmented 11th": "11e augmentée",
        "Perfect 12th": "12e juste",
        "Minor 13th": "13e mineure",
        "Major 13th": "13e majeure",
        "Minor 14th": "14e mineure",
        "Major 14th": "14e majeure",
        "Double Octave": "Double octave",
        "Intervals": "Intervalles",
        "Direction": "Sens",
        "Ascending": "Montant",
        "Descending": "Descendant",
        "Both": "Les deux",
        "Keys": "Tonalités",
        "In C": "En do",
        "In any key": "Dans toutes les tonalités",
        "In the keys ticked:": "Dans les tonalités cochées\u00a0:",
        "A new key for each question": "Une nouvelle tonalité à chaque question",
        "Hold the tonic (drone)": "Tenir la tonique (bourdon)",
        "Cadence, chords a minute:": "Cadence, accords par minute\u00a0:",
        "Pause before the question (1/100 s):": "Pause avant la question (1/100 s)\u00a0:",
        "Notes a question (1 to 3):": "Notes par question (1 à 3)\u00a0:",
        "Ask My Weak Items More Often": "Demander plus souvent mes points faibles",
        "Bring My Mistakes Back": "Ramener mes erreurs",
        "Zultra - Daily Goal": "Zultra - Objectif du jour",
        "&No daily goal": "&Pas d'objectif du jour",
        "&Minutes a day": "&Minutes par jour",
        "&Answers a day": "&Réponses par jour",
        "&How many:": "&Combien\u00a0:",
        "Progress...": "Progrès...",
        "Zultra - Practice History": "Zultra - Historique des exercices",
        "Zultra - Staff": "Zultra - Portée",
        "Show the staff in the &classic drills": "Montrer la portée dans les exercices &classiques",
        "Show the staff in the &drills of files": "Montrer la portée dans les exercices des &fichiers",
        "Show the question on the staff": "Montrer la question sur la portée",
        "Clef": "Clé",
        "&Treble": "Clé de &sol",
        "&Bass": "Clé de f&a",
        "&Grand staff": "&Grand système",
        "Size": "Taille",
        "&Small": "&Petite",
        "&Medium": "&Moyenne",
        "&Large": "Gran&de",
        "&Keep every answer in the practice history": "&Garder chaque réponse dans l'historique",
        "The history is kept in:": "L'historique est gardé dans\u00a0:",
        "&Delete the history...": "&Effacer l'historique...",
        "Zultra - Class Folder": "Zultra - Dossier de classe",
        "The class &folder:": "Le &dossier de classe\u00a0:",
        "&Browse...": "&Parcourir...",
        "Your &name in the class (your school e-mail address):":
            "Votre &nom dans la classe (votre adresse électronique de l'école)\u00a0:",
        "&Publish after each session": "P&ublier après chaque séance",
    },
    "QuickChords": {
        "dom 7th": "7e de dom.",
        "maj 7th": "7e maj.",
        "min 7th": "7e min.",
        "dim 7th": "7e diminuée",
        "half-dim 7th": "5te dim. et 7e min.",
        "major": "maj.",
        "minor": "min.",
        "dim": "diminué",
        "aug": "augmenté",
    },
    "QuickIntervals": {
        "min 2nd": "2de min.",
        "maj 2nd": "2de maj.",
        "min 3rd": "3ce min.",
        "maj 3rd": "3ce maj.",
        "perf 4th": "4te juste",
        "tritone": "4te augmentée / 5te diminuée",
        "perf 5th": "5te juste",
        "min 6th": "6te min.",
        "maj 6th": "6te maj.",
        "min 7th": "7e min.",
        "maj 7th": "7e maj.",
    },
    # The interval drills' box of the chosen intervals: one short form, the ordinal's figure and
    # "e" ("5e juste"), for every size.
    "QuickSizes": {
        "unison": "unisson",
        "min 2nd": "2e min.",
        "maj 2nd": "2e maj.",
        "min 3rd": "3e min.",
        "maj 3rd": "3e maj.",
        "perf 4th": "4e juste",
        "tritone": "triton",
        "perf 5th": "5e juste",
        "min 6th": "6e min.",
        "maj 6th": "6e maj.",
        "min 7th": "7e min.",
        "maj 7th": "7e maj.",
        "octave": "octave",
        "min 9th": "9e min.",
        "maj 9th": "9e maj.",
        "min 10th": "10e min.",
        "maj 10th": "10e maj.",
        "perf 11th": "11e juste",
        "aug 11th": "11e augm.",
        "perf 12th": "12e juste",
        "min 13th": "13e min.",
        "maj 13th": "13e maj.",
        "min 14th": "14e min.",
        "maj 14th": "14e maj.",
        "2 octaves": "2 octaves",
    },
    "FirstRun": {
        "Zultra setup": "Réglages Zultra",
        "Zultra score log": "Journal des scores Zultra",
        "Zultra Help": "Aide de Zultra",
        "Live Scores Spreadsheet": "Tableur des scores en direct",
        "Readme": "Lisez-moi",
    },
    "LivePage": {
        "Zultra - Live Scores": "Zultra - Scores en direct",
        "Topic": "Exercice",
        "Score": "Score",
        "Notes": "Notes",
        "Hits": "Justes",
        "Retry": "Reprises",
        "Repeat": "Répétitions",
        "Time": "Temps",
        "Connecting...": "Connexion...",
        "Live": "En direct",
        "Waiting for Zultra...": "En attente de Zultra...",
    },
    "Menu": {
        "&File": "&Fichier",
        "&Drills": "E&xercices",
        "&Open Setup...": "&Ouvrir des réglages...",
        "&Save Setup": "&Enregistrer les réglages",
        "Save Setup &As...": "Enregistrer les réglages &sous...",
        "Open &Default Setup": "Ouvrir les réglages par &défaut",
        "Save Setup as De&fault": "Enregistrer comme réglages par dé&faut",
        "Open Score &Log...": "Ouvrir un &journal des scores...",
        "&Update Score Log...": "&Mettre à jour le journal...",
        "&Close Score Log": "Fe&rmer le journal",
        "&Print Score Log...": "&Imprimer le journal...",
        "E&xit": "&Quitter",
        "Export Practice &History...": "Exporter l'&historique...",
        "Show &Note Names (C D E)": "Afficher les &notes (C D E)",
        "Show Note Names (&Do Ré Mi)": "Afficher les notes (&do ré mi)",
        "&Sound...": "S&on...",
        "St&aff...": "&Portée...",
        "&Practice History...": "H&istorique des exercices...",
        "Daily &Goal...": "Ob&jectif du jour...",
        "&Progress...": "&Progrès...",
        "&Compare...": "Co&mparer...",
        "Class &Folder...": "Dossier de cl&asse...",
        "P&ublish to Class Folder...": "P&ublier dans le dossier de classe...",
        "Export &Gradebook...": "Exporter le carnet de &notes...",
        "&Live Scores Page": "Page des scores en &direct",
        "&Edit": "É&dition",
        "&Copy Score...": "&Copier le score...",
        "Copy Score &Log": "Copier le &journal",
        "&Settings": "&Réglages",
        "&Melodic Intervals...": "Intervalles &mélodiques...",
        "&Harmonic Intervals...": "Intervalles &harmoniques...",
        "M&elody...": "Mé&lodie...",
        "&Three-Note Chords...": "Accords de &trois sons...",
        "&Four-Note Chords...": "Accords de &quatre sons...",
        "Show Computer &Key Names": "Afficher les touches du &clavier",
        "S&core": "S&core",
        "&Formula...": "&Formule...",
        "&Reset...": "&Remise à zéro...",
        "&Help": "&Aide",
        "&Contents": "&Sommaire",
        "&About Zultra...": "À &propos de Zultra...",
    },
    "Strings": {
        "UNTITLED": "SANS TITRE",
        "%s: %s": "%s\u00a0: %s",
        "Volume": "Volume",
        "Melodic Intervals": "Int. mélodiques",
        "Harmonic Intervals": "Int. harmoniques",
        "Melody": "Mélodie",
        "Three-Note Chords": "Accords de 3 sons",
        "Four-Note Chords": "Accords de 4 sons",
        "Score": "Score",
        "Repeat": "Répéter",
        "End": "Fin",
        "Out Port: %s": "Sortie\u00a0: %s",
        "MIDI Channel: %i": "Canal MIDI\u00a0: %i",
        "MIDI Thru": "MIDI Thru",
        "On": "Oui",
        "Off": "Non",
        "Patch: %s": "Programme\u00a0: %s",
        "Default": "Défaut",
        "Zultra is already running!": "Zultra est déjà lancé !",
        "MIDI Program range is 1 to 128.": "Le programme MIDI va de 1 à 128.",
        "Zultra needs a timer, close one or more aplications and retry.":
            "Zultra a besoin d'une minuterie, fermez une ou plusieurs applications et réessayez.",
        "Notes": "Notes",
        "Hits": "Justes",
        "Retry": "Reprises",
        "Time": "Temps",
        "Not enough memory to copy score to clipboard.":
            "Pas assez de mémoire pour copier le score dans le presse-papiers.",
        "Melodic": "Mélodiques",
        "Harmonic": "Harmoniques",
        "Chords(3)": "Accords(3)",
        "Chords(4)": "Accords(4)",
        "No MIDI In device available, unable to set MIDI Thru ON.":
            "Aucune entrée MIDI disponible, impossible d'activer le MIDI Thru.",
        "N/A": "N/D",
        "Reset Score?": "Remettre le score à zéro ?",
        "Error writing %s.": "Erreur d'écriture de %s.",
        "Error opening %s.": "Erreur d'ouverture de %s.",
        "%s was created with another version of Zultra, unable to read it.":
            "%s a été créé par une autre version de Zultra, impossible de le lire.",
        "%s is not a valid Zultra file.": "%s n'est pas un fichier Zultra valide.",
        "Error reading %s.": "Erreur de lecture de %s.",
        "Error creating %s.": "Erreur de création de %s.",
        "Zultra - Save Setup As": "Zultra - Enregistrer les réglages sous",
        "Zultra - Open Setup": "Zultra - Ouvrir des réglages",
        "Save changes to %s setup file?":
            "Enregistrer les modifications du fichier de réglages %s ?",
        "Unable to initialize MIDI Out port.": "Impossible d'ouvrir le port de sortie MIDI.",
        "Not enough memory to create MIDI Out ports list.":
            "Pas assez de mémoire pour la liste des ports de sortie MIDI.",
        "No MIDI Out port available.": "Aucun port de sortie MIDI disponible.",
        "Unable to initialize MIDI In port, MIDI Thru option will not be available.":
            "Impossible d'ouvrir le port d'entrée MIDI, l'option MIDI Thru ne sera pas disponible.",
        "Not enough memory to create MIDI In ports list, MIDI Thru option will not be available.":
            "Pas assez de mémoire pour la liste des entrées MIDI, pas de MIDI Thru.",
        "No MIDI In port available, MIDI Thru option will not be available.":
            "Aucun port d'entrée MIDI disponible, l'option MIDI Thru ne sera pas disponible.",
        "Zultra - Open Score Log": "Zultra - Ouvrir un journal des scores",
        "Zultra Score Log - ": "Journal des scores Zultra - ",
        "Score log file is too big, create a new file":
            "Le journal des scores est trop gros, créez un nouveau fichier",
        "Not enough memory to read Score file.":
            "Pas assez de mémoire pour lire le journal des scores.",
        "&Log!": "&Journal !",
        "Date-Time": "Date-Heure",
        "Not enough memory to update Score.": "Pas assez de mémoire pour mettre le score à jour.",
        "Page size too small to print.": "Page trop petite pour imprimer.",
        "Print job canceled.": "Impression annulée.",
        "Print job canceled by error.": "Impression annulée par une erreur.",
        "Printer not available.": "Imprimante indisponible.",
        "%s Score Log, %s, page %i": "Journal des scores %s, %s, page %i",
        "Wrong note, retry?": "Mauvaise note, recommencer ?",
        "Wrong chord, retry?": "Mauvais accord, recommencer ?",
        "Major chord": "Accord majeur",
        "Minor chord": "Accord mineur",
        "Diminished chord": "Accord diminué",
        "Augmented chord": "Accord augmenté",
        "Dominant 7th. chord": "Accord de 7e de dominante",
        "Major 7th. chord": "Accord de 7e majeure",
        "Minor 7th. chord": "Accord de 7e mineure",
        "Diminished 7th. chord": "Accord de 7e diminuée",
        "Half-diminished 7th. chord": "Accord de 5te dim. et 7e min.",
        "Zultra needs Qt 6 or higher": "Zultra a besoin de Qt 6 ou plus récent",
        "Screen resolution is too low": "La résolution de l'écran est trop faible",
        "Unable to create the Zultra folder in the applications menu.":
            "Impossible de créer le dossier Zultra dans le menu des applications.",
        "Unable to add Zultra to the applications menu folder.":
            "Impossible d'ajouter Zultra au dossier du menu des applications.",
        "Unable to add Help to the applications menu folder.":
            "Impossible d'ajouter l'aide au dossier du menu des applications.",
        "Unable to add the sample spreadsheet to the applications menu folder.":
            "Impossible d'ajouter le tableur d'exemple au dossier du menu des applications.",
        "Unable to add the readme file to the applications menu folder.":
            "Impossible d'ajouter le fichier Lisez-moi au dossier du menu des applications.",
        "The help pages cannot be found in %s.": "Les pages d'aide sont introuvables dans %s.",
        "No chord is selected in the %s settings.":
            "Aucun accord n'est choisi dans les réglages %s.",
        "The SoundFont %s cannot be used: it is missing, not a SoundFont, or makes no sound. %s is used instead.":
            "La SoundFont %s est inutilisable\u00a0: absente, pas une SoundFont, ou muette. %s la remplace.",
        "Do not show this again": "Ne plus afficher ce message",
        "Some drill files were skipped:": "Certains fichiers d'exercice ont été ignorés :",
        "%s Settings...": "Réglages de %s...",
        "Wrong answer, retry?": "Mauvaise réponse, recommencer ?",
        "Right: %s.": "Juste : %s.",
        "Right.": "Juste.",
        "Wrong: you answered %s, it was %s. Space to try again.":
            "Faux : votre réponse, %s ; c'était %s. Espace pour recommencer.",
        "Wrong. Space to try again.": "Faux. Espace pour recommencer.",
        "&Live Scores Page (%s)": "Page des scores en &direct (%s)",
        "&Live Scores Page (off)": "Page des scores en &direct (arrêtée)",
        "MM-DD": "DD/MM",
        "Today's &Review": "&Révision du jour",
        "Nothing needs review today: every item you have practised was right at the first try "
        "in the last two weeks and was asked in the last three days.":
            "Rien à réviser aujourd'hui\u00a0: chaque élément travaillé a été juste du premier "
            "coup ces deux dernières semaines et demandé ces trois derniers jours.",
        "Today's review is made from the practice history, which is not kept. Turn it on in "
        "Settings, Practice History.":
            "La révision du jour se fait à partir de l'historique des exercices, qui n'est pas "
            "tenu. Activez-le dans Réglages, Historique des exercices.",
        "Today's review is done: %s questions.":
            "La révision du jour est terminée\u00a0: %s questions.",
        "Daily goal: %s of %s minutes today.":
            "Objectif du jour\u00a0: %s minutes sur %s aujourd'hui.",
        "Daily goal: %s of %s answers today.":
            "Objectif du jour\u00a0: %s réponses sur %s aujourd'hui.",
        "Daily goal met: %s of %s minutes today.":
            "Objectif du jour atteint\u00a0: %s minutes sur %s aujourd'hui.",
        "Daily goal met: %s of %s answers today.":
            "Objectif du jour atteint\u00a0: %s réponses sur %s aujourd'hui.",
        "Streak: 1 day.": "Série\u00a0: 1 jour.",
        "Streak: %s days.": "Série\u00a0: %s jours.",
        "The daily goal is a number from 1 to 999.": "L'objectif du jour est un nombre de 1 à 999.",
        # The course.
        "Course": "Cours",
        "&Course...": "&Cours...",
        "Continue": "Continuer",
        "Start": "Commencer",
        "passed (%s %%)": "réussie (%s %%)",
        "open: %s of %s answers, %s %% right at the first try":
            "ouverte : %s réponses sur %s, %s %% justes du premier coup",
        "open": "ouverte",
        "locked": "verrouillée",
        "Next: %s": "Ensuite : %s",
        "Every lesson of this course is passed.": "Toutes les leçons de ce cours sont réussies.",
        "assigned": "donné",
        "assigned, due %s": "donné, à rendre le %s",
        "Some course files were skipped:": "Certains fichiers de cours ont été ignorés :",
        "Listen: %s (%s of 3)": "Écoutez : %s (%s sur 3)",
        "This lesson is locked: pass the lesson before it first.":
            "Cette leçon est verrouillée : réussissez d'abord la leçon qui la précède.",
        "your answer": "votre réponse",
        "Staff: %s": "Portée : %s",
        "Staff: %s; your answer: %s": "Portée : %s ; votre réponse : %s",
        "Staff: empty": "Portée : vide",
        "No web browser could be opened. The live scores are at %s.":
            "Aucun navigateur web n'a pu être ouvert. Les scores en direct sont à l'adresse %s.",
        "Zultra - %s Settings": "Zultra - Réglages de %s",
        "Vary the instrument": "Varier l'instrument",
        "None of the items chosen for %s can be asked: choose others in its settings.":
            "Aucun des éléments choisis pour %s ne peut être demandé : choisissez-en d'autres "
            "dans ses réglages.",
        # reliability: a score log that another copy is writing to
        "%s is in use by another Zultra.": "%s est utilisé par un autre Zultra.",
        "The MIDI Out port %s went away. Zultra opens it again when it is back.":
            "Le port de sortie MIDI %s a disparu. Zultra le rouvrira à son retour.",
        "The MIDI In port %s went away. Zultra opens it again when it is back.":
            "Le port d'entrée MIDI %s a disparu. Zultra le rouvrira à son retour.",
        "%s (gone)": "%s (absent)",
        "Playing now: %s (%s)": "Son actuel\u00a0: %s (%s)",
        "%s takes over when the next drill starts.": "%s prendra le relais au prochain exercice.",
        "The built-in synthesizer is not the MIDI Out port now; the choice is used when it is.":
            "Le synthé intégré n'est pas la sortie MIDI\u00a0: ce choix vaudra quand il le sera.",
        "%s, %s": "%s, %s",
        "%s MB": "%s Mo",
        "SoundFonts (*.sf2 *.sf3)": "SoundFonts (*.sf2 *.sf3)",
        "Choose a SoundFont": "Choisir une SoundFont",
        "The SoundFont %s cannot be used; still playing %s.":
            "La SoundFont %s est inutilisable ; %s reste en service.",
        "No licence line in the font.": "La SoundFont n'indique pas de licence.",
        "No General MIDI SoundFont was found; choose one with Other File.":
            "Pas de SoundFont General MIDI\u00a0: choisissez-en une avec Autre fichier.",
        "%s (%s)": "%s (%s)",
        "Zultra is already running but does not answer.": "Zultra est déjà lancé mais ne répond pas.",
        "unison": "unisson",
        "minor second": "seconde mineure",
        "major second": "seconde majeure",
        "minor third": "tierce mineure",
        "major third": "tierce majeure",
        "perfect fourth": "quarte juste",
        "tritone": "triton",
        "perfect fifth": "quinte juste",
        "minor sixth": "sixte mineure",
        "major sixth": "sixte majeure",
        "minor seventh": "septième mineure",
        "major seventh": "septième majeure",
        "octave": "octave",
        "%s up": "%s asc.",
        "%s down": "%s desc.",
        "%s plus an octave": "%s plus une octave",
        "two octaves": "deux octaves",
        "major": "majeur",
        "minor": "mineur",
        "diminished": "diminué",
        "augmented": "augmenté",
        "dominant seventh": "septième de dominante",
        "half-diminished seventh": "septième de sensible",
        "diminished seventh": "septième diminuée",
        "root position": "état fondamental",
        "first inversion": "1er renv.",
        "second inversion": "2e renv.",
        "third inversion": "3e renv.",
        "%s-note melodies\ta note %s semitones off\ta key %s semitones above the root":
            "mélodies de %s notes\tune note décalée de %s demi-tons\tune touche %s demi-tons au-dessus de la fondamentale",
        "Export Practice History\tCSV Files (*.csv)\t*.csv\tcsv\tPractice Histories (*.sqlite)\tScore Logs (*.ZUS)":
            "Exporter l'historique des exercices\tFichiers CSV (*.csv)\t*.csv\tcsv\tHistoriques des exercices (*.sqlite)\tJournaux des scores (*.ZUS)",
        "The practice history cannot be kept: %s":
            "L'historique des exercices ne peut pas être conservé\u00a0: %s",
        "%s cannot be created or written.": "%s ne peut être ni créé ni écrit.",
        "%s is not a practice history file.": "%s n'est pas un fichier d'historique des exercices.",
        "%s is damaged.": "%s est endommagé.",
        "%s is in use by another program.": "%s est utilisé par un autre programme.",
        "%s was written by a newer version of Zultra.":
            "%s a été écrit par une version plus récente de Zultra.",
        "%s cannot be opened.": "%s ne peut pas être ouvert.",
        "%s could not be written.": "%s n'a pas pu être écrit.",
        "%s answers": "%s réponses",
        "1 answer": "1 réponse",
        "Delete the whole practice history? This cannot be undone.":
            "Effacer tout l'historique des exercices ? C'est irréversible.",
        "Zultra - Progress": "Zultra - Progrès",
        "Zultra - Compare": "Zultra - Comparer",
        "Right at the first try\tScore\tScore log": "Juste du premier coup\tScore\tJournal",
        "7 days\t30 days\t90 days\tEverything\tAdd Score Log...\tCompare...\tAdd Learner...":
            "7 jours\t30 jours\t90 jours\tTout\tAjout journal...\tComparer...\tAjouter un élève...",
        "Item\tAsked\tRight first\tHeard as\tNo answers in this period.":
            "Élément\tPosés\tDu 1er coup\tEntendu comme\tAucune réponse sur cette période.",
        "Learner\tThis week\tMel.\tHarm.\tMelody\tCh. 3\tCh. 4\tWeakest item":
            "Élève\tSemaine\tMél.\tHarm.\tMélodie\tAcc. 3\tAcc. 4\tPoint faible",
        "None of the intervals chosen for %s fits its range: choose others in its settings.":
            "Aucun des intervalles choisis pour %s ne tient dans son étendue\u00a0: choisissez-en d'autres dans ses réglages.",
        "You answered %s; it was %s.": "Votre réponse\u00a0: %s ; c'était %s.",
        "a unison": "un unisson",
        "a minor second": "une seconde mineure",
        "a major second": "une seconde majeure",
        "a minor third": "une tierce mineure",
        "a major third": "une tierce majeure",
        "a perfect fourth": "une quarte juste",
        "a tritone": "un triton",
        "a perfect fifth": "une quinte juste",
        "a minor sixth": "une sixte mineure",
        "a major sixth": "une sixte majeure",
        "a minor seventh": "une septième mineure",
        "a major seventh": "une septième majeure",
        "an octave": "une octave",
        "a minor ninth": "une neuvième mineure",
        "a major ninth": "une neuvième majeure",
        "a minor tenth": "une dixième mineure",
        "a major tenth": "une dixième majeure",
        "a perfect eleventh": "une onzième juste",
        "an augmented eleventh": "une onzième augmentée",
        "a perfect twelfth": "une douzième juste",
        "a minor thirteenth": "une treizième mineure",
        "a major thirteenth": "une treizième majeure",
        "a minor fourteenth": "une quatorzième mineure",
        "a major fourteenth": "une quatorzième majeure",
        "a double octave": "une double octave",
        "Open any file in the class folder, or type a name there\tPractice histories (*.sqlite)"
        "\t*.sqlite\tAll files (*)":
            "Ouvrez un fichier du dossier de classe, ou tapez-y un nom\tHistoriques (*.sqlite)"
            "\t*.sqlite\tTous les fichiers (*)",
        "Set the class folder and your name first: Settings > Class Folder...":
            "Réglez d'abord le dossier de classe et votre nom\u00a0: Réglages > Dossier de "
            "classe...",
        "Your practice history was published as %s.": "Votre historique a été publié sous %s.",
        "Your practice history could not be published: the folder %s cannot be written, or its "
        "disk is full. Your practice history itself is kept as it was.":
            "Votre historique n'a pas pu être publié\u00a0: le dossier %s ne peut pas être écrit, "
            "ou son disque est plein. Votre historique lui-même est gardé tel qu'il était.",
        "Your practice history could not be published as %s. Your practice history itself is "
        "kept as it was.":
            "Votre historique n'a pas pu être publié sous %s. Votre historique lui-même est gardé "
            "tel qu'il était.",
        "There is no practice history to publish: it is turned off (Settings > Practice "
        "History...).":
            "Il n'y a pas d'historique à publier\u00a0: il est désactivé (Réglages > Historique "
            "des exercices...).",
        "Some files of the class folder were skipped:":
            "Des fichiers du dossier de classe ont été laissés de côté\u00a0:",
        "Your history will be published as %s: characters that a file name cannot hold were "
        "replaced with _, and dots or blanks at the start or the end left out.":
            "Votre historique sera publié sous %s\u00a0: les caractères qu'un nom de fichier ne "
            "peut pas contenir ont été remplacés par _, et les points ou blancs du début et de la "
            "fin retirés.",
        "Export Gradebook\tCSV Files (*.csv)\t*.csv\tcsv":
            "Exporter le carnet de notes\tFichiers CSV (*.csv)\t*.csv\tcsv",
        "The class folder %s holds no learner's history yet.":
            "Le dossier de classe %s ne contient encore aucun historique d'élève.",
        "\"%s\" cannot be a name in the class: type one with letters or digits.":
            "«\u00a0%s\u00a0» ne peut pas être un nom dans la classe\u00a0: tapez-en un avec des "
            "lettres ou des chiffres.",
    },
}

# The translators' notes that fill-translations writes beside the messages they concern.
INTERVAL_NOTE = (
    "Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on "
    "(never 6xte or 7ème); inversions are counted 1er, 2e, 3e."
)
COLON_NOTE = "French typography: a non-breaking space (U+00A0) before every colon."


def notes(translation):
    import re

    found = []
    if re.search(r"\b(2de|3ce|4te|5te|6te|7e|9e|1[0-4]e)\b", translation):
        found.append(INTERVAL_NOTE)
    if "\u00a0:" in translation:
        found.append(COLON_NOTE)
    return " ".join(found)
