<?xml version='1.0' encoding='utf-8'?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name>Dialogs</name>
    <message>
        <source>Zultra - MIDI Patch</source>
        <translation>Zultra - Programme MIDI</translation>
    </message>
    <message>
        <source>MIDI Patch (1-128):</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Programme MIDI (1-128) :</translation>
    </message>
    <message>
        <source>Send Program Change</source>
        <translation>Envoyer le changement</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Zultra Version 1.1</source>
        <translation>Zultra version 1.1</translation>
    </message>
    <message>
        <source>Zultra - Three-Note Chords Settings</source>
        <translation>Zultra - Réglages des accords de trois sons</translation>
    </message>
    <message>
        <source>Major Chords</source>
        <translation>Accords majeurs</translation>
    </message>
    <message>
        <source>Fundamental</source>
        <translation>Fondamental</translation>
    </message>
    <message>
        <source>1st. Inversion</source>
        <translation>1er renv.</translation>
    </message>
    <message>
        <source>2nd. Inversion</source>
        <translation>2e renv.</translation>
    </message>
    <message>
        <source>Minor Chords</source>
        <translation>Accords mineurs</translation>
    </message>
    <message>
        <source>Diminished Chords</source>
        <translation>Accords diminués</translation>
    </message>
    <message>
        <source>Timed Test</source>
        <translation>Chronométré</translation>
    </message>
    <message>
        <source>Duration (minutes):</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Durée (minutes) :</translation>
    </message>
    <message>
        <source>Augmented Chords</source>
        <translation>Accords augmentés</translation>
    </message>
    <message>
        <source>Reference Note</source>
        <translation>Référence</translation>
    </message>
    <message>
        <source>Note Duration (1/100 seconds):</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Durée des notes (1/100 s) :</translation>
    </message>
    <message>
        <source>Quick Answer Box</source>
        <translation>Réponse rapide</translation>
    </message>
    <message>
        <source>Zultra - Four-Note Chords Settings</source>
        <translation>Zultra - Réglages des accords de quatre sons</translation>
    </message>
    <message>
        <source>3rd. Inversion</source>
        <translation>3e renv.</translation>
    </message>
    <message>
        <source>Dominant Sevenths</source>
        <translation>Septièmes de dominante</translation>
    </message>
    <message>
        <source>Major Sevenths</source>
        <translation>Septièmes majeures</translation>
    </message>
    <message>
        <source>Minor Sevenths</source>
        <translation>Septièmes mineures</translation>
    </message>
    <message>
        <source>Half Diminished Sevenths</source>
        <translation>Septièmes de sensible</translation>
    </message>
    <message>
        <source>Diminished Sevenths</source>
        <translation>Septièmes diminuées</translation>
    </message>
    <message>
        <source>Zultra - Harmonic Intervals Settings</source>
        <translation>Zultra - Réglages des intervalles harmoniques</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Étendue</translation>
    </message>
    <message>
        <source>½ Octave</source>
        <translation>½ octave</translation>
    </message>
    <message>
        <source>1 Octave</source>
        <translation>1 octave</translation>
    </message>
    <message>
        <source>1½ Octave</source>
        <translation>1½ octave</translation>
    </message>
    <message>
        <source>2 Octaves</source>
        <translation>2 octaves</translation>
    </message>
    <message>
        <source>Zultra - Melodic Intervals Settings</source>
        <translation>Zultra - Réglages des intervalles mélodiques</translation>
    </message>
    <message>
        <source>Zultra - MIDI Ports</source>
        <translation>Zultra - Ports MIDI</translation>
    </message>
    <message>
        <source>MIDI Out Port:</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Port de sortie MIDI :</translation>
    </message>
    <message>
        <source>MIDI In Port:</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Port d'entrée MIDI :</translation>
    </message>
    <message>
        <source>Zultra - Melody Settings</source>
        <translation>Zultra - Réglages de la mélodie</translation>
    </message>
    <message>
        <source>Scale Type</source>
        <translation>Gamme</translation>
    </message>
    <message>
        <source>Diatonic</source>
        <translation>Diatonique</translation>
    </message>
    <message>
        <source>Chromatic</source>
        <translation>Chromatique</translation>
    </message>
    <message>
        <source>Total Notes</source>
        <translation>Nombre de notes</translation>
    </message>
    <message>
        <source>Zultra - Reset Score</source>
        <translation>Zultra - Remise à zéro</translation>
    </message>
    <message>
        <source>Melodic Intervals</source>
        <translation>Int. mélodiques</translation>
    </message>
    <message>
        <source>Harmonic Intervals</source>
        <translation>Int. harmoniques</translation>
    </message>
    <message>
        <source>Melody</source>
        <translation>Mélodie</translation>
    </message>
    <message>
        <source>Three Notes Chords</source>
        <translation>Accords de trois sons</translation>
    </message>
    <message>
        <source>Four Notes Chords</source>
        <translation>Accords de quatre sons</translation>
    </message>
    <message>
        <source>Reset Score of:</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Remettre à zéro :</translation>
    </message>
    <message>
        <source>Reset All</source>
        <translation>Tout</translation>
    </message>
    <message>
        <source>Zultra - Score</source>
        <translation>Zultra - Score</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Hits</source>
        <translation>Justes</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Reprises</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Répét.</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Temps</translation>
    </message>
    <message>
        <source>Three-Note Chords</source>
        <translation>Accords de 3 sons</translation>
    </message>
    <message>
        <source>Four-Note Chords</source>
        <translation>Accords de 4 sons</translation>
    </message>
    <message>
        <source>Zultra - MIDI Channel</source>
        <translation>Zultra - Canal MIDI</translation>
    </message>
    <message>
        <source>Zultra</source>
        <translation>Zultra</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Save as default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Zultra - Score Formula</source>
        <translation>Zultra - Formule du score</translation>
    </message>
    <message>
        <source>The SCORE will be calculated using the following formula:</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Le SCORE sera calculé selon la formule suivante :</translation>
    </message>
    <message>
        <source>Score = Hit Percent - Retry Value - Repeat Value</source>
        <translation>Score = % justes - valeur reprises - valeur répétitions</translation>
    </message>
    <message>
        <source>where:</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>où :</translation>
    </message>
    <message>
        <source>Retry Value =</source>
        <translation>Valeur reprises =</translation>
    </message>
    <message>
        <source>Retry percent /</source>
        <translation>% reprises /</translation>
    </message>
    <message>
        <source>Zero</source>
        <translation>Zéro</translation>
    </message>
    <message>
        <source>Repeat Value =</source>
        <translation>Valeur répétitions =</translation>
    </message>
    <message>
        <source>Repeat percent /</source>
        <translation>% répétitions /</translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation>Défauts</translation>
    </message>
    <message>
        <source>Zultra - Copy to Clipboard</source>
        <translation>Zultra - Copier dans le presse-papiers</translation>
    </message>
    <message>
        <source>Three-note chords</source>
        <translation>Accords de trois sons</translation>
    </message>
    <message>
        <source>Four-note chords</source>
        <translation>Accords de quatre sons</translation>
    </message>
    <message>
        <source>Topics</source>
        <translation>Exercices</translation>
    </message>
    <message>
        <source>Total notes</source>
        <translation>Nombre de notes</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>Valeurs</translation>
    </message>
    <message>
        <source>Use</source>
        <translation>Forme</translation>
    </message>
    <message>
        <source>Percent</source>
        <translation>Pourcent</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <source>Printing Score Log...</source>
        <translation>Impression du journal...</translation>
    </message>
    <message>
        <source>Update Score Log?</source>
        <translation>Mettre à jour le journal ?</translation>
    </message>
    <message>
        <source>WARNING: Zultra resets score totals after updating the Score Log!</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>ATTENTION : Zultra remet les scores à zéro après la mise à jour du journal !</translation>
    </message>
    <message>
        <source>End of timed test.</source>
        <translation>Fin du test chronométré.</translation>
    </message>
    <message>
        <source>Your score:</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Votre score :</translation>
    </message>
    <message>
        <source>Zultra Setup</source>
        <translation>Installation de Zultra</translation>
    </message>
    <message>
        <source>This is the first time you run Zultra. Now that Zultra is installed you should let the program perform the following actions:</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>C'est la première fois que vous lancez Zultra. Maintenant que Zultra est installé, laissez le programme effectuer les actions suivantes :</translation>
    </message>
    <message>
        <source>Register Zultra Files</source>
        <translation>Enregistrer les fichiers Zultra</translation>
    </message>
    <message>
        <source>Registering Zultra files extensions is important if you want the desktop to know what program it should run when a Zultra file is double clicked in a file manager window.</source>
        <translation>Enregistrer les extensions des fichiers Zultra permet au bureau de savoir quel programme lancer quand on double-clique sur un fichier Zultra dans le gestionnaire de fichiers.</translation>
    </message>
    <message>
        <source>Register Zultra files extensions</source>
        <translation>Enregistrer les extensions Zultra</translation>
    </message>
    <message>
        <source>Create Applications Menu Folder</source>
        <translation>Créer un dossier dans le menu des applications</translation>
    </message>
    <message>
        <source>You should create a folder in the applications menu for Zultra and other related files.</source>
        <translation>Créez un dossier Zultra dans le menu des applications pour Zultra et ses fichiers.</translation>
    </message>
    <message>
        <source>Create a Zultra applications menu folder</source>
        <translation>Créer le dossier Zultra du menu</translation>
    </message>
    <message>
        <source>Progress...</source>
        <translation>Progrès...</translation>
    </message>
    <message>
        <source>Zultra - Practice History</source>
        <translation>Zultra - Historique des exercices</translation>
    </message>
    <message>
        <source>&amp;Keep every answer in the practice history</source>
        <translation>&amp;Garder chaque réponse dans l'historique</translation>
    </message>
    <message>
        <source>The history is kept in:</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>L'historique est gardé dans :</translation>
    </message>
    <message>
        <source>&amp;Delete the history...</source>
        <translation>&amp;Effacer l'historique...</translation>
    </message>
    <message>
        <source>Play My Answer</source>
        <translation>Jouer ma réponse</translation>
    </message>
    <message>
        <source>Intervals...</source>
        <translation>Intervalles...</translation>
    </message>
    <message>
        <source>Zultra - Sound</source>
        <translation>Zultra - Son</translation>
    </message>
    <message>
        <source>SoundFont of the built-in synthesizer:</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>SoundFont du synthétiseur intégré :</translation>
    </message>
    <message>
        <source>&amp;Other File...</source>
        <translation>&amp;Autre fichier...</translation>
    </message>
    <message>
        <source>Vary the instrument in each question of</source>
        <translation>Varier l'instrument à chaque question de</translation>
    </message>
    <message>
        <source>picked from:</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>parmi :</translation>
    </message>
    <message>
        <source>Piano</source>
        <translation>Piano</translation>
    </message>
    <message>
        <source>Strings</source>
        <translation>Cordes</translation>
    </message>
    <message>
        <source>Flute</source>
        <translation>Flûte</translation>
    </message>
    <message>
        <source>Guitar</source>
        <translation>Guitare</translation>
    </message>
    <message>
        <source>Organ</source>
        <translation>Orgue</translation>
    </message>
    <message>
        <source>Trumpet</source>
        <translation>Trompette</translation>
    </message>
    <message>
        <source>Zultra - Intervals</source>
        <translation>Zultra - Intervalles</translation>
    </message>
    <message>
        <source>Unison</source>
        <translation>Unisson</translation>
    </message>
    <message>
        <source>Minor 2nd</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>2de mineure</translation>
    </message>
    <message>
        <source>Major 2nd</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>2de majeure</translation>
    </message>
    <message>
        <source>Minor 3rd</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>3ce mineure</translation>
    </message>
    <message>
        <source>Major 3rd</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>3ce majeure</translation>
    </message>
    <message>
        <source>Perfect 4th</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>4te juste</translation>
    </message>
    <message>
        <source>Tritone</source>
        <translation>Triton</translation>
    </message>
    <message>
        <source>Perfect 5th</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>5te juste</translation>
    </message>
    <message>
        <source>Minor 6th</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>6te mineure</translation>
    </message>
    <message>
        <source>Major 6th</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>6te majeure</translation>
    </message>
    <message>
        <source>Minor 7th</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>7e mineure</translation>
    </message>
    <message>
        <source>Major 7th</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>7e majeure</translation>
    </message>
    <message>
        <source>Octave</source>
        <translation>Octave</translation>
    </message>
    <message>
        <source>Minor 9th</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>9e mineure</translation>
    </message>
    <message>
        <source>Major 9th</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>9e majeure</translation>
    </message>
    <message>
        <source>Minor 10th</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>10e mineure</translation>
    </message>
    <message>
        <source>Major 10th</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>10e majeure</translation>
    </message>
    <message>
        <source>Perfect 11th</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>11e juste</translation>
    </message>
    <message>
        <source>Augmented 11th</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>11e augmentée</translation>
    </message>
    <message>
        <source>Perfect 12th</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>12e juste</translation>
    </message>
    <message>
        <source>Minor 13th</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>13e mineure</translation>
    </message>
    <message>
        <source>Major 13th</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>13e majeure</translation>
    </message>
    <message>
        <source>Minor 14th</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>14e mineure</translation>
    </message>
    <message>
        <source>Major 14th</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>14e majeure</translation>
    </message>
    <message>
        <source>Double Octave</source>
        <translation>Double octave</translation>
    </message>
    <message>
        <source>Intervals</source>
        <translation>Intervalles</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Sens</translation>
    </message>
    <message>
        <source>Ascending</source>
        <translation>Montant</translation>
    </message>
    <message>
        <source>Descending</source>
        <translation>Descendant</translation>
    </message>
    <message>
        <source>Both</source>
        <translation>Les deux</translation>
    </message>
    <message>
        <source>Ask My Weak Items More Often</source>
        <translation>Demander plus souvent mes points faibles</translation>
    </message>
    <message>
        <source>Feedback in the window</source>
        <translation>Résultat dans la fenêtre</translation>
    </message>
    <message>
        <source>Zultra - Staff</source>
        <translation>Zultra - Portée</translation>
    </message>
    <message>
        <source>Show the staff in the &amp;classic drills</source>
        <translation>Montrer la portée dans les exercices &amp;classiques</translation>
    </message>
    <message>
        <source>Show the staff in the &amp;drills of files</source>
        <translation>Montrer la portée dans les exercices des &amp;fichiers</translation>
    </message>
    <message>
        <source>Show the question on the staff</source>
        <translation>Montrer la question sur la portée</translation>
    </message>
    <message>
        <source>Clef</source>
        <translation>Clé</translation>
    </message>
    <message>
        <source>&amp;Treble</source>
        <translation>Clé de &amp;sol</translation>
    </message>
    <message>
        <source>&amp;Bass</source>
        <translation>Clé de f&amp;a</translation>
    </message>
    <message>
        <source>&amp;Grand staff</source>
        <translation>&amp;Grand système</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>&amp;Small</source>
        <translation>&amp;Petite</translation>
    </message>
    <message>
        <source>&amp;Medium</source>
        <translation>&amp;Moyenne</translation>
    </message>
    <message>
        <source>&amp;Large</source>
        <translation>Gran&amp;de</translation>
    </message>
    <message>
        <source>Bring My Mistakes Back</source>
        <translation>Ramener mes erreurs</translation>
    </message>
    <message>
        <source>Zultra - Class Folder</source>
        <translation>Zultra - Dossier de classe</translation>
    </message>
    <message>
        <source>The class &amp;folder:</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Le &amp;dossier de classe :</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Parcourir...</translation>
    </message>
    <message>
        <source>Your &amp;name in the class (your school e-mail address):</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Votre &amp;nom dans la classe (votre adresse électronique de l'école) :</translation>
    </message>
    <message>
        <source>&amp;Publish after each session</source>
        <translation>P&amp;ublier après chaque séance</translation>
    </message>
    <message>
        <source>Zultra - Daily Goal</source>
        <translation>Zultra - Objectif du jour</translation>
    </message>
    <message>
        <source>&amp;No daily goal</source>
        <translation>&amp;Pas d'objectif du jour</translation>
    </message>
    <message>
        <source>&amp;Minutes a day</source>
        <translation>&amp;Minutes par jour</translation>
    </message>
    <message>
        <source>&amp;Answers a day</source>
        <translation>&amp;Réponses par jour</translation>
    </message>
    <message>
        <source>&amp;How many:</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>&amp;Combien :</translation>
    </message>
    <message>
        <source>Zultra - Audio Input</source>
        <translation>Zultra - Entrée audio</translation>
    </message>
    <message>
        <source>&amp;Microphone or instrument input:</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>&amp;Micro ou entrée d'instrument :</translation>
    </message>
    <message>
        <source>Level:</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Niveau :</translation>
    </message>
    <message>
        <source>Heard:</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Entendu :</translation>
    </message>
    <message>
        <source>Thresholds</source>
        <translation>Seuils</translation>
    </message>
    <message>
        <source>&amp;Confidence (%):</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>&amp;Confiance (%) :</translation>
    </message>
    <message>
        <source>Noise &amp;gate (-dB):</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Seuil de &amp;bruit (-dB) :</translation>
    </message>
    <message>
        <source>&amp;Tolerance (cents):</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>&amp;Tolérance (cents) :</translation>
    </message>
    <message>
        <source>&amp;Stable frames:</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Trames stable&amp;s :</translation>
    </message>
    <message>
        <source>I use &amp;headphones (listen while Zultra plays)</source>
        <translation>J'&amp;utilise un casque (écouter pendant que Zultra joue)</translation>
    </message>
    <message>
        <source>A note answers in any &amp;octave</source>
        <translation>Une note répond dans toute &amp;octave</translation>
    </message>
    <message>
        <source>Drills</source>
        <translation>Exercices</translation>
    </message>
    <message>
        <source>&amp;Answer by singing or playing in</source>
        <translation>&amp;Répondre en chantant ou en jouant dans</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Niveau</translation>
    </message>
    <message>
        <source>Heard</source>
        <translation>Entendu</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Tonalités</translation>
    </message>
    <message>
        <source>In C</source>
        <translation>En do</translation>
    </message>
    <message>
        <source>In any key</source>
        <translation>Dans toutes les tonalités</translation>
    </message>
    <message>
        <source>In the keys ticked:</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Dans les tonalités cochées :</translation>
    </message>
    <message>
        <source>A new key for each question</source>
        <translation>Une nouvelle tonalité à chaque question</translation>
    </message>
    <message>
        <source>Hold the tonic (drone)</source>
        <translation>Tenir la tonique (bourdon)</translation>
    </message>
    <message>
        <source>Cadence, chords a minute:</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Cadence, accords par minute :</translation>
    </message>
    <message>
        <source>Pause before the question (1/100 s):</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Pause avant la question (1/100 s) :</translation>
    </message>
    <message>
        <source>Notes a question (1 to 3):</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Notes par question (1 à 3) :</translation>
    </message>
</context>
<context>
    <name>FirstRun</name>
    <message>
        <source>Zultra setup</source>
        <translation>Réglages Zultra</translation>
    </message>
    <message>
        <source>Zultra score log</source>
        <translation>Journal des scores Zultra</translation>
    </message>
    <message>
        <source>Zultra Help</source>
        <translation>Aide de Zultra</translation>
    </message>
    <message>
        <source>Live Scores Spreadsheet</source>
        <translation>Tableur des scores en direct</translation>
    </message>
    <message>
        <source>Readme</source>
        <translation>Lisez-moi</translation>
    </message>
</context>
<context>
    <name>LivePage</name>
    <message>
        <source>Zultra - Live Scores</source>
        <translation>Zultra - Scores en direct</translation>
    </message>
    <message>
        <source>Topic</source>
        <translation>Exercice</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Hits</source>
        <translation>Justes</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Reprises</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Répétitions</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Temps</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Connexion...</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>En direct</translation>
    </message>
    <message>
        <source>Waiting for Zultra...</source>
        <translation>En attente de Zultra...</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Open Setup...</source>
        <translation>&amp;Ouvrir des réglages...</translation>
    </message>
    <message>
        <source>&amp;Save Setup</source>
        <translation>&amp;Enregistrer les réglages</translation>
    </message>
    <message>
        <source>Save Setup &amp;As...</source>
        <translation>Enregistrer les réglages &amp;sous...</translation>
    </message>
    <message>
        <source>Open &amp;Default Setup</source>
        <translation>Ouvrir les réglages par &amp;défaut</translation>
    </message>
    <message>
        <source>Save Setup as De&amp;fault</source>
        <translation>Enregistrer comme réglages par dé&amp;faut</translation>
    </message>
    <message>
        <source>Open Score &amp;Log...</source>
        <translation>Ouvrir un &amp;journal des scores...</translation>
    </message>
    <message>
        <source>&amp;Update Score Log...</source>
        <translation>&amp;Mettre à jour le journal...</translation>
    </message>
    <message>
        <source>&amp;Close Score Log</source>
        <translation>Fe&amp;rmer le journal</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>&amp;Copy Score...</source>
        <translation>&amp;Copier le score...</translation>
    </message>
    <message>
        <source>Copy Score &amp;Log</source>
        <translation>Copier le &amp;journal</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Réglages</translation>
    </message>
    <message>
        <source>&amp;Melodic Intervals...</source>
        <translation>Intervalles &amp;mélodiques...</translation>
    </message>
    <message>
        <source>&amp;Harmonic Intervals...</source>
        <translation>Intervalles &amp;harmoniques...</translation>
    </message>
    <message>
        <source>M&amp;elody...</source>
        <translation>Mé&amp;lodie...</translation>
    </message>
    <message>
        <source>&amp;Three-Note Chords...</source>
        <translation>Accords de &amp;trois sons...</translation>
    </message>
    <message>
        <source>&amp;Four-Note Chords...</source>
        <translation>Accords de &amp;quatre sons...</translation>
    </message>
    <message>
        <source>Show Computer &amp;Key Names</source>
        <translation>Afficher les touches du &amp;clavier</translation>
    </message>
    <message>
        <source>S&amp;core</source>
        <translation>S&amp;core</translation>
    </message>
    <message>
        <source>&amp;Formula...</source>
        <translation>&amp;Formule...</translation>
    </message>
    <message>
        <source>&amp;Reset...</source>
        <translation>&amp;Remise à zéro...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Sommaire</translation>
    </message>
    <message>
        <source>&amp;About Zultra...</source>
        <translation>À &amp;propos de Zultra...</translation>
    </message>
    <message>
        <source>Export Practice &amp;History...</source>
        <translation>Exporter l'&amp;historique...</translation>
    </message>
    <message>
        <source>&amp;Practice History...</source>
        <translation>H&amp;istorique des exercices...</translation>
    </message>
    <message>
        <source>&amp;Progress...</source>
        <translation>&amp;Progrès...</translation>
    </message>
    <message>
        <source>&amp;Compare...</source>
        <translation>Co&amp;mparer...</translation>
    </message>
    <message>
        <source>Show &amp;Note Names (C D E)</source>
        <translation>Afficher les &amp;notes (C D E)</translation>
    </message>
    <message>
        <source>Show Note Names (&amp;Do Ré Mi)</source>
        <translation>Afficher les notes (&amp;do ré mi)</translation>
    </message>
    <message>
        <source>&amp;Sound...</source>
        <translation>S&amp;on...</translation>
    </message>
    <message>
        <source>&amp;Print Score Log...</source>
        <translation>&amp;Imprimer le journal...</translation>
    </message>
    <message>
        <source>&amp;Drills</source>
        <translation>E&amp;xercices</translation>
    </message>
    <message>
        <source>&amp;Live Scores Page</source>
        <translation>Page des scores en &amp;direct</translation>
    </message>
    <message>
        <source>St&amp;aff...</source>
        <translation>&amp;Portée...</translation>
    </message>
    <message>
        <source>Audio &amp;Input...</source>
        <translation>Entrée &amp;audio...</translation>
    </message>
    <message>
        <source>&amp;Class Folder...</source>
        <translation>Dossier de cla&amp;sse...</translation>
    </message>
    <message>
        <source>Daily &amp;Goal...</source>
        <translation>Ob&amp;jectif du jour...</translation>
    </message>
    <message>
        <source>P&amp;ublish to Class Folder...</source>
        <translation>P&amp;ublier dans le dossier de classe...</translation>
    </message>
    <message>
        <source>Export &amp;Gradebook...</source>
        <translation>Exporter le carnet de &amp;notes...</translation>
    </message>
</context>
<context>
    <name>Ports</name>
    <message>
        <source>Built-in synthesiser</source>
        <translation>Synthétiseur intégré</translation>
    </message>
</context>
<context>
    <name>QuickChords</name>
    <message>
        <source>dom 7th</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>7e de dom.</translation>
    </message>
    <message>
        <source>maj 7th</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>7e maj.</translation>
    </message>
    <message>
        <source>min 7th</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>7e min.</translation>
    </message>
    <message>
        <source>dim 7th</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>7e diminuée</translation>
    </message>
    <message>
        <source>half-dim 7th</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>5te dim. et 7e min.</translation>
    </message>
    <message>
        <source>major</source>
        <translation>maj.</translation>
    </message>
    <message>
        <source>minor</source>
        <translation>min.</translation>
    </message>
    <message>
        <source>dim</source>
        <translation>diminué</translation>
    </message>
    <message>
        <source>aug</source>
        <translation>augmenté</translation>
    </message>
</context>
<context>
    <name>QuickIntervals</name>
    <message>
        <source>min 2nd</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>2de min.</translation>
    </message>
    <message>
        <source>maj 2nd</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>2de maj.</translation>
    </message>
    <message>
        <source>min 3rd</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>3ce min.</translation>
    </message>
    <message>
        <source>maj 3rd</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>3ce maj.</translation>
    </message>
    <message>
        <source>perf 4th</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>4te juste</translation>
    </message>
    <message>
        <source>tritone</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>4te augmentée / 5te diminuée</translation>
    </message>
    <message>
        <source>perf 5th</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>5te juste</translation>
    </message>
    <message>
        <source>min 6th</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>6te min.</translation>
    </message>
    <message>
        <source>maj 6th</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>6te maj.</translation>
    </message>
    <message>
        <source>min 7th</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>7e min.</translation>
    </message>
    <message>
        <source>maj 7th</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>7e maj.</translation>
    </message>
</context>
<context>
    <name>QuickSizes</name>
    <message>
        <source>unison</source>
        <translation>unisson</translation>
    </message>
    <message>
        <source>min 2nd</source>
        <translation>2e min.</translation>
    </message>
    <message>
        <source>maj 2nd</source>
        <translation>2e maj.</translation>
    </message>
    <message>
        <source>min 3rd</source>
        <translation>3e min.</translation>
    </message>
    <message>
        <source>maj 3rd</source>
        <translation>3e maj.</translation>
    </message>
    <message>
        <source>perf 4th</source>
        <translation>4e juste</translation>
    </message>
    <message>
        <source>tritone</source>
        <translation>triton</translation>
    </message>
    <message>
        <source>perf 5th</source>
        <translation>5e juste</translation>
    </message>
    <message>
        <source>min 6th</source>
        <translation>6e min.</translation>
    </message>
    <message>
        <source>maj 6th</source>
        <translation>6e maj.</translation>
    </message>
    <message>
        <source>min 7th</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>7e min.</translation>
    </message>
    <message>
        <source>maj 7th</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>7e maj.</translation>
    </message>
    <message>
        <source>octave</source>
        <translation>octave</translation>
    </message>
    <message>
        <source>min 9th</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>9e min.</translation>
    </message>
    <message>
        <source>maj 9th</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>9e maj.</translation>
    </message>
    <message>
        <source>min 10th</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>10e min.</translation>
    </message>
    <message>
        <source>maj 10th</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>10e maj.</translation>
    </message>
    <message>
        <source>perf 11th</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>11e juste</translation>
    </message>
    <message>
        <source>aug 11th</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>11e augm.</translation>
    </message>
    <message>
        <source>perf 12th</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>12e juste</translation>
    </message>
    <message>
        <source>min 13th</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>13e min.</translation>
    </message>
    <message>
        <source>maj 13th</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>13e maj.</translation>
    </message>
    <message>
        <source>min 14th</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>14e min.</translation>
    </message>
    <message>
        <source>maj 14th</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>14e maj.</translation>
    </message>
    <message>
        <source>2 octaves</source>
        <translation>2 octaves</translation>
    </message>
</context>
<context>
    <name>Strings</name>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Melodic Intervals</source>
        <translation>Int. mélodiques</translation>
    </message>
    <message>
        <source>Harmonic Intervals</source>
        <translation>Int. harmoniques</translation>
    </message>
    <message>
        <source>Melody</source>
        <translation>Mélodie</translation>
    </message>
    <message>
        <source>Three-Note Chords</source>
        <translation>Accords de 3 sons</translation>
    </message>
    <message>
        <source>Four-Note Chords</source>
        <translation>Accords de 4 sons</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Répéter</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Out Port: %s</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Sortie : %s</translation>
    </message>
    <message>
        <source>MIDI Channel: %i</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Canal MIDI : %i</translation>
    </message>
    <message>
        <source>MIDI Thru</source>
        <translation>MIDI Thru</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Patch: %s</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Programme : %s</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Défaut</translation>
    </message>
    <message>
        <source>Zultra is already running!</source>
        <translation>Zultra est déjà lancé !</translation>
    </message>
    <message>
        <source>MIDI Program range is 1 to 128.</source>
        <translation>Le programme MIDI va de 1 à 128.</translation>
    </message>
    <message>
        <source>Zultra needs a timer, close one or more aplications and retry.</source>
        <translation>Zultra a besoin d'une minuterie, fermez une ou plusieurs applications et réessayez.</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Hits</source>
        <translation>Justes</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Reprises</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Temps</translation>
    </message>
    <message>
        <source>Not enough memory to copy score to clipboard.</source>
        <translation>Pas assez de mémoire pour copier le score dans le presse-papiers.</translation>
    </message>
    <message>
        <source>Melodic</source>
        <translation>Mélodiques</translation>
    </message>
    <message>
        <source>Harmonic</source>
        <translation>Harmoniques</translation>
    </message>
    <message>
        <source>Chords(3)</source>
        <translation>Accords(3)</translation>
    </message>
    <message>
        <source>Chords(4)</source>
        <translation>Accords(4)</translation>
    </message>
    <message>
        <source>No MIDI In device available, unable to set MIDI Thru ON.</source>
        <translation>Aucune entrée MIDI disponible, impossible d'activer le MIDI Thru.</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>N/D</translation>
    </message>
    <message>
        <source>Reset Score?</source>
        <translation>Remettre le score à zéro ?</translation>
    </message>
    <message>
        <source>Error writing %s.</source>
        <translation>Erreur d'écriture de %s.</translation>
    </message>
    <message>
        <source>Error opening %s.</source>
        <translation>Erreur d'ouverture de %s.</translation>
    </message>
    <message>
        <source>%s was created with another version of Zultra, unable to read it.</source>
        <translation>%s a été créé par une autre version de Zultra, impossible de le lire.</translation>
    </message>
    <message>
        <source>%s is not a valid Zultra file.</source>
        <translation>%s n'est pas un fichier Zultra valide.</translation>
    </message>
    <message>
        <source>Error reading %s.</source>
        <translation>Erreur de lecture de %s.</translation>
    </message>
    <message>
        <source>Error creating %s.</source>
        <translation>Erreur de création de %s.</translation>
    </message>
    <message>
        <source>Zultra - Save Setup As</source>
        <translation>Zultra - Enregistrer les réglages sous</translation>
    </message>
    <message>
        <source>Zultra - Open Setup</source>
        <translation>Zultra - Ouvrir des réglages</translation>
    </message>
    <message>
        <source>Save changes to %s setup file?</source>
        <translation>Enregistrer les modifications du fichier de réglages %s ?</translation>
    </message>
    <message>
        <source>Unable to initialize MIDI Out port.</source>
        <translation>Impossible d'ouvrir le port de sortie MIDI.</translation>
    </message>
    <message>
        <source>Not enough memory to create MIDI Out ports list.</source>
        <translation>Pas assez de mémoire pour la liste des ports de sortie MIDI.</translation>
    </message>
    <message>
        <source>No MIDI Out port available.</source>
        <translation>Aucun port de sortie MIDI disponible.</translation>
    </message>
    <message>
        <source>Unable to initialize MIDI In port, MIDI Thru option will not be available.</source>
        <translation>Impossible d'ouvrir le port d'entrée MIDI, l'option MIDI Thru ne sera pas disponible.</translation>
    </message>
    <message>
        <source>Not enough memory to create MIDI In ports list, MIDI Thru option will not be available.</source>
        <translation>Pas assez de mémoire pour la liste des entrées MIDI, pas de MIDI Thru.</translation>
    </message>
    <message>
        <source>No MIDI In port available, MIDI Thru option will not be available.</source>
        <translation>Aucun port d'entrée MIDI disponible, l'option MIDI Thru ne sera pas disponible.</translation>
    </message>
    <message>
        <source>Zultra - Open Score Log</source>
        <translation>Zultra - Ouvrir un journal des scores</translation>
    </message>
    <message>
        <source>Zultra Score Log - </source>
        <translation>Journal des scores Zultra - </translation>
    </message>
    <message>
        <source>Score log file is too big, create a new file</source>
        <translation>Le journal des scores est trop gros, créez un nouveau fichier</translation>
    </message>
    <message>
        <source>Not enough memory to read Score file.</source>
        <translation>Pas assez de mémoire pour lire le journal des scores.</translation>
    </message>
    <message>
        <source>&amp;Log!</source>
        <translation>&amp;Journal !</translation>
    </message>
    <message>
        <source>Date-Time</source>
        <translation>Date-Heure</translation>
    </message>
    <message>
        <source>Not enough memory to update Score.</source>
        <translation>Pas assez de mémoire pour mettre le score à jour.</translation>
    </message>
    <message>
        <source>Page size too small to print.</source>
        <translation>Page trop petite pour imprimer.</translation>
    </message>
    <message>
        <source>Print job canceled.</source>
        <translation>Impression annulée.</translation>
    </message>
    <message>
        <source>Print job canceled by error.</source>
        <translation>Impression annulée par une erreur.</translation>
    </message>
    <message>
        <source>Printer not available.</source>
        <translation>Imprimante indisponible.</translation>
    </message>
    <message>
        <source>%s Score Log, %s, page %i</source>
        <translation>Journal des scores %s, %s, page %i</translation>
    </message>
    <message>
        <source>Wrong note, retry?</source>
        <translation>Mauvaise note, recommencer ?</translation>
    </message>
    <message>
        <source>Wrong chord, retry?</source>
        <translation>Mauvais accord, recommencer ?</translation>
    </message>
    <message>
        <source>Major chord</source>
        <translation>Accord majeur</translation>
    </message>
    <message>
        <source>Minor chord</source>
        <translation>Accord mineur</translation>
    </message>
    <message>
        <source>Diminished chord</source>
        <translation>Accord diminué</translation>
    </message>
    <message>
        <source>Augmented chord</source>
        <translation>Accord augmenté</translation>
    </message>
    <message>
        <source>Dominant 7th. chord</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>Accord de 7e de dominante</translation>
    </message>
    <message>
        <source>Major 7th. chord</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>Accord de 7e majeure</translation>
    </message>
    <message>
        <source>Minor 7th. chord</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>Accord de 7e mineure</translation>
    </message>
    <message>
        <source>Diminished 7th. chord</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>Accord de 7e diminuée</translation>
    </message>
    <message>
        <source>Half-diminished 7th. chord</source>
        <translatorcomment>Intervals are abbreviated one way everywhere: 2de, 3ce, 4te, 5te, 6te, 7e, 9e, 10e and so on (never 6xte or 7ème); inversions are counted 1er, 2e, 3e.</translatorcomment>
        <translation>Accord de 5te dim. et 7e min.</translation>
    </message>
    <message>
        <source>Zultra needs Qt 6 or higher</source>
        <translation>Zultra a besoin de Qt 6 ou plus récent</translation>
    </message>
    <message>
        <source>Screen resolution is too low</source>
        <translation>La résolution de l'écran est trop faible</translation>
    </message>
    <message>
        <source>Unable to create the Zultra folder in the applications menu.</source>
        <translation>Impossible de créer le dossier Zultra dans le menu des applications.</translation>
    </message>
    <message>
        <source>Unable to add Zultra to the applications menu folder.</source>
        <translation>Impossible d'ajouter Zultra au dossier du menu des applications.</translation>
    </message>
    <message>
        <source>Unable to add Help to the applications menu folder.</source>
        <translation>Impossible d'ajouter l'aide au dossier du menu des applications.</translation>
    </message>
    <message>
        <source>Unable to add the sample spreadsheet to the applications menu folder.</source>
        <translation>Impossible d'ajouter le tableur d'exemple au dossier du menu des applications.</translation>
    </message>
    <message>
        <source>Unable to add the readme file to the applications menu folder.</source>
        <translation>Impossible d'ajouter le fichier Lisez-moi au dossier du menu des applications.</translation>
    </message>
    <message>
        <source>The help pages cannot be found in %s.</source>
        <translation>Les pages d'aide sont introuvables dans %s.</translation>
    </message>
    <message>
        <source>No chord is selected in the %s settings.</source>
        <translation>Aucun accord n'est choisi dans les réglages %s.</translation>
    </message>
    <message>
        <source>The SoundFont %s cannot be used: it is missing, not a SoundFont, or makes no sound. %s is used instead.</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>La SoundFont %s est inutilisable : absente, pas une SoundFont, ou muette. %s la remplace.</translation>
    </message>
    <message>
        <source>Do not show this again</source>
        <translation>Ne plus afficher ce message</translation>
    </message>
    <message>
        <source>%s is in use by another Zultra.</source>
        <translation>%s est utilisé par un autre Zultra.</translation>
    </message>
    <message>
        <source>Playing now: %s (%s)</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Son actuel : %s (%s)</translation>
    </message>
    <message>
        <source>%s takes over when the next drill starts.</source>
        <translation>%s prendra le relais au prochain exercice.</translation>
    </message>
    <message>
        <source>The built-in synthesizer is not the MIDI Out port now; the choice is used when it is.</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Le synthé intégré n'est pas la sortie MIDI : ce choix vaudra quand il le sera.</translation>
    </message>
    <message>
        <source>%s, %s</source>
        <translation>%s, %s</translation>
    </message>
    <message>
        <source>%s MB</source>
        <translation>%s Mo</translation>
    </message>
    <message>
        <source>SoundFonts (*.sf2 *.sf3)</source>
        <translation>SoundFonts (*.sf2 *.sf3)</translation>
    </message>
    <message>
        <source>Choose a SoundFont</source>
        <translation>Choisir une SoundFont</translation>
    </message>
    <message>
        <source>The SoundFont %s cannot be used; still playing %s.</source>
        <translation>La SoundFont %s est inutilisable ; %s reste en service.</translation>
    </message>
    <message>
        <source>No licence line in the font.</source>
        <translation>La SoundFont n'indique pas de licence.</translation>
    </message>
    <message>
        <source>No General MIDI SoundFont was found; choose one with Other File.</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Pas de SoundFont General MIDI : choisissez-en une avec Autre fichier.</translation>
    </message>
    <message>
        <source>%s (%s)</source>
        <translation>%s (%s)</translation>
    </message>
    <message>
        <source>Zultra is already running but does not answer.</source>
        <translation>Zultra est déjà lancé mais ne répond pas.</translation>
    </message>
    <message>
        <source>unison</source>
        <translation>unisson</translation>
    </message>
    <message>
        <source>minor second</source>
        <translation>seconde mineure</translation>
    </message>
    <message>
        <source>major second</source>
        <translation>seconde majeure</translation>
    </message>
    <message>
        <source>minor third</source>
        <translation>tierce mineure</translation>
    </message>
    <message>
        <source>major third</source>
        <translation>tierce majeure</translation>
    </message>
    <message>
        <source>perfect fourth</source>
        <translation>quarte juste</translation>
    </message>
    <message>
        <source>tritone</source>
        <translation>triton</translation>
    </message>
    <message>
        <source>perfect fifth</source>
        <translation>quinte juste</translation>
    </message>
    <message>
        <source>minor sixth</source>
        <translation>sixte mineure</translation>
    </message>
    <message>
        <source>major sixth</source>
        <translation>sixte majeure</translation>
    </message>
    <message>
        <source>minor seventh</source>
        <translation>septième mineure</translation>
    </message>
    <message>
        <source>major seventh</source>
        <translation>septième majeure</translation>
    </message>
    <message>
        <source>octave</source>
        <translation>octave</translation>
    </message>
    <message>
        <source>%s up</source>
        <translation>%s asc.</translation>
    </message>
    <message>
        <source>%s down</source>
        <translation>%s desc.</translation>
    </message>
    <message>
        <source>%s plus an octave</source>
        <translation>%s plus une octave</translation>
    </message>
    <message>
        <source>two octaves</source>
        <translation>deux octaves</translation>
    </message>
    <message>
        <source>major</source>
        <translation>majeur</translation>
    </message>
    <message>
        <source>minor</source>
        <translation>mineur</translation>
    </message>
    <message>
        <source>diminished</source>
        <translation>diminué</translation>
    </message>
    <message>
        <source>augmented</source>
        <translation>augmenté</translation>
    </message>
    <message>
        <source>dominant seventh</source>
        <translation>septième de dominante</translation>
    </message>
    <message>
        <source>half-diminished seventh</source>
        <translation>septième de sensible</translation>
    </message>
    <message>
        <source>diminished seventh</source>
        <translation>septième diminuée</translation>
    </message>
    <message>
        <source>root position</source>
        <translation>état fondamental</translation>
    </message>
    <message>
        <source>first inversion</source>
        <translation>1er renv.</translation>
    </message>
    <message>
        <source>second inversion</source>
        <translation>2e renv.</translation>
    </message>
    <message>
        <source>third inversion</source>
        <translation>3e renv.</translation>
    </message>
    <message>
        <source>%s-note melodies	a note %s semitones off	a key %s semitones above the root</source>
        <translation>mélodies de %s notes	une note décalée de %s demi-tons	une touche %s demi-tons au-dessus de la fondamentale</translation>
    </message>
    <message>
        <source>Export Practice History	CSV Files (*.csv)	*.csv	csv	Practice Histories (*.sqlite)	Score Logs (*.ZUS)</source>
        <translation>Exporter l'historique des exercices	Fichiers CSV (*.csv)	*.csv	csv	Historiques des exercices (*.sqlite)	Journaux des scores (*.ZUS)</translation>
    </message>
    <message>
        <source>The practice history cannot be kept: %s</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>L'historique des exercices ne peut pas être conservé : %s</translation>
    </message>
    <message>
        <source>%s cannot be created or written.</source>
        <translation>%s ne peut être ni créé ni écrit.</translation>
    </message>
    <message>
        <source>%s is not a practice history file.</source>
        <translation>%s n'est pas un fichier d'historique des exercices.</translation>
    </message>
    <message>
        <source>%s is damaged.</source>
        <translation>%s est endommagé.</translation>
    </message>
    <message>
        <source>%s is in use by another program.</source>
        <translation>%s est utilisé par un autre programme.</translation>
    </message>
    <message>
        <source>%s was written by a newer version of Zultra.</source>
        <translation>%s a été écrit par une version plus récente de Zultra.</translation>
    </message>
    <message>
        <source>%s cannot be opened.</source>
        <translation>%s ne peut pas être ouvert.</translation>
    </message>
    <message>
        <source>%s could not be written.</source>
        <translation>%s n'a pas pu être écrit.</translation>
    </message>
    <message>
        <source>%s answers</source>
        <translation>%s réponses</translation>
    </message>
    <message>
        <source>1 answer</source>
        <translation>1 réponse</translation>
    </message>
    <message>
        <source>Delete the whole practice history? This cannot be undone.</source>
        <translation>Effacer tout l'historique des exercices ? C'est irréversible.</translation>
    </message>
    <message>
        <source>Zultra - Progress</source>
        <translation>Zultra - Progrès</translation>
    </message>
    <message>
        <source>Zultra - Compare</source>
        <translation>Zultra - Comparer</translation>
    </message>
    <message>
        <source>Right at the first try	Score	Score log</source>
        <translation>Juste du premier coup	Score	Journal</translation>
    </message>
    <message>
        <source>7 days	30 days	90 days	Everything	Add Score Log...	Compare...	Add Learner...</source>
        <translation>7 jours	30 jours	90 jours	Tout	Ajout journal...	Comparer...	Ajouter un élève...</translation>
    </message>
    <message>
        <source>Item	Asked	Right first	Heard as	No answers in this period.</source>
        <translation>Élément	Posés	Du 1er coup	Entendu comme	Aucune réponse sur cette période.</translation>
    </message>
    <message>
        <source>Learner	This week	Mel.	Harm.	Melody	Ch. 3	Ch. 4	Weakest item</source>
        <translation>Élève	Semaine	Mél.	Harm.	Mélodie	Acc. 3	Acc. 4	Point faible</translation>
    </message>
    <message>
        <source>None of the intervals chosen for %s fits its range: choose others in its settings.</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Aucun des intervalles choisis pour %s ne tient dans son étendue : choisissez-en d'autres dans ses réglages.</translation>
    </message>
    <message>
        <source>You answered %s; it was %s.</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Votre réponse : %s ; c'était %s.</translation>
    </message>
    <message>
        <source>a unison</source>
        <translation>un unisson</translation>
    </message>
    <message>
        <source>a minor second</source>
        <translation>une seconde mineure</translation>
    </message>
    <message>
        <source>a major second</source>
        <translation>une seconde majeure</translation>
    </message>
    <message>
        <source>a minor third</source>
        <translation>une tierce mineure</translation>
    </message>
    <message>
        <source>a major third</source>
        <translation>une tierce majeure</translation>
    </message>
    <message>
        <source>a perfect fourth</source>
        <translation>une quarte juste</translation>
    </message>
    <message>
        <source>a tritone</source>
        <translation>un triton</translation>
    </message>
    <message>
        <source>a perfect fifth</source>
        <translation>une quinte juste</translation>
    </message>
    <message>
        <source>a minor sixth</source>
        <translation>une sixte mineure</translation>
    </message>
    <message>
        <source>a major sixth</source>
        <translation>une sixte majeure</translation>
    </message>
    <message>
        <source>a minor seventh</source>
        <translation>une septième mineure</translation>
    </message>
    <message>
        <source>a major seventh</source>
        <translation>une septième majeure</translation>
    </message>
    <message>
        <source>an octave</source>
        <translation>une octave</translation>
    </message>
    <message>
        <source>a minor ninth</source>
        <translation>une neuvième mineure</translation>
    </message>
    <message>
        <source>a major ninth</source>
        <translation>une neuvième majeure</translation>
    </message>
    <message>
        <source>a minor tenth</source>
        <translation>une dixième mineure</translation>
    </message>
    <message>
        <source>a major tenth</source>
        <translation>une dixième majeure</translation>
    </message>
    <message>
        <source>a perfect eleventh</source>
        <translation>une onzième juste</translation>
    </message>
    <message>
        <source>an augmented eleventh</source>
        <translation>une onzième augmentée</translation>
    </message>
    <message>
        <source>a perfect twelfth</source>
        <translation>une douzième juste</translation>
    </message>
    <message>
        <source>a minor thirteenth</source>
        <translation>une treizième mineure</translation>
    </message>
    <message>
        <source>a major thirteenth</source>
        <translation>une treizième majeure</translation>
    </message>
    <message>
        <source>a minor fourteenth</source>
        <translation>une quatorzième mineure</translation>
    </message>
    <message>
        <source>a major fourteenth</source>
        <translation>une quatorzième majeure</translation>
    </message>
    <message>
        <source>a double octave</source>
        <translation>une double octave</translation>
    </message>
    <message>
        <source>The MIDI Out port %s went away. Zultra opens it again when it is back.</source>
        <translation>Le port de sortie MIDI %s a disparu. Zultra le rouvrira à son retour.</translation>
    </message>
    <message>
        <source>The MIDI In port %s went away. Zultra opens it again when it is back.</source>
        <translation>Le port d'entrée MIDI %s a disparu. Zultra le rouvrira à son retour.</translation>
    </message>
    <message>
        <source>%s (gone)</source>
        <translation>%s (absent)</translation>
    </message>
    <message>
        <source>%s: %s</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>%s : %s</translation>
    </message>
    <message>
        <source>UNTITLED</source>
        <translation>SANS TITRE</translation>
    </message>
    <message>
        <source>Some drill files were skipped:</source>
        <translation>Certains fichiers d'exercice ont été ignorés :</translation>
    </message>
    <message>
        <source>%s Settings...</source>
        <translation>Réglages de %s...</translation>
    </message>
    <message>
        <source>Wrong answer, retry?</source>
        <translation>Mauvaise réponse, recommencer ?</translation>
    </message>
    <message>
        <source>Zultra - %s Settings</source>
        <translation>Zultra - Réglages de %s</translation>
    </message>
    <message>
        <source>Vary the instrument</source>
        <translation>Varier l'instrument</translation>
    </message>
    <message>
        <source>None of the items chosen for %s can be asked: choose others in its settings.</source>
        <translation>Aucun des éléments choisis pour %s ne peut être demandé : choisissez-en d'autres dans ses réglages.</translation>
    </message>
    <message>
        <source>Right: %s.</source>
        <translation>Juste : %s.</translation>
    </message>
    <message>
        <source>Right.</source>
        <translation>Juste.</translation>
    </message>
    <message>
        <source>Wrong: you answered %s, it was %s. Space to try again.</source>
        <translation>Faux : %s ; c'était %s. Espace pour recommencer.</translation>
    </message>
    <message>
        <source>Wrong. Space to try again.</source>
        <translation>Faux. Espace pour recommencer.</translation>
    </message>
    <message>
        <source>&amp;Live Scores Page (%s)</source>
        <translation>Page des scores en &amp;direct (%s)</translation>
    </message>
    <message>
        <source>&amp;Live Scores Page (off)</source>
        <translation>Page des scores en &amp;direct (arrêtée)</translation>
    </message>
    <message>
        <source>No web browser could be opened. The live scores are at %s.</source>
        <translation>Aucun navigateur web n'a pu être ouvert. Les scores en direct sont à l'adresse %s.</translation>
    </message>
    <message>
        <source>MM-DD</source>
        <translation>DD/MM</translation>
    </message>
    <message>
        <source>your answer</source>
        <translation>votre réponse</translation>
    </message>
    <message>
        <source>Staff: %s</source>
        <translation>Portée : %s</translation>
    </message>
    <message>
        <source>Staff: %s; your answer: %s</source>
        <translation>Portée : %s ; votre réponse : %s</translation>
    </message>
    <message>
        <source>Staff: empty</source>
        <translation>Portée : vide</translation>
    </message>
    <message>
        <source>Clef</source>
        <translation>Clé</translation>
    </message>
    <message>
        <source>Treble</source>
        <translation>Clé de sol</translation>
    </message>
    <message>
        <source>Bass</source>
        <translation>Clé de fa</translation>
    </message>
    <message>
        <source>Both clefs</source>
        <translation>Les deux clés</translation>
    </message>
    <message>
        <source>Lowest note:</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Note la plus grave :</translation>
    </message>
    <message>
        <source>Highest note:</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Note la plus aiguë :</translation>
    </message>
    <message>
        <source>Accidentals</source>
        <translation>Altérations</translation>
    </message>
    <message>
        <source>Key signatures</source>
        <translation>Armures</translation>
    </message>
    <message>
        <source>Timed (minutes, 0 untimed):</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Minuté (minutes, 0 sans) :</translation>
    </message>
    <message>
        <source>The lowest and the highest note must be notes of the piano, from F3 to F5, like C4 or F#4, the lowest first; a timed session lasts 0 to 60 minutes.</source>
        <translation>La note la plus grave et la plus aiguë doivent être des notes du piano, de F3 à F5, comme C4 ou F#4, la plus grave d'abord ; une séance minutée dure de 0 à 60 minutes.</translation>
    </message>
    <message>
        <source>Notes per minute: %s in the last session, %s at best</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Notes par minute : %s à la dernière séance, %s au mieux</translation>
    </message>
    <message>
        <source>Time is up: %s notes read in %s min, %s notes per minute.</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Temps écoulé : %s notes lues en %s min, %s notes par minute.</translation>
    </message>
    <message>
        <source>Today's &amp;Review</source>
        <translation>&amp;Révision du jour</translation>
    </message>
    <message>
        <source>Nothing needs review today: every item you have practised was right at the first try in the last two weeks and was asked in the last three days.</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Rien à réviser aujourd'hui : chaque élément travaillé a été juste du premier coup ces deux dernières semaines et demandé ces trois derniers jours.</translation>
    </message>
    <message>
        <source>Today's review is made from the practice history, which is not kept. Turn it on in Settings, Practice History.</source>
        <translation>La révision du jour se fait à partir de l'historique des exercices, qui n'est pas tenu. Activez-le dans Réglages, Historique des exercices.</translation>
    </message>
    <message>
        <source>Today's review is done: %s questions.</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>La révision du jour est terminée : %s questions.</translation>
    </message>
    <message>
        <source>Daily goal: %s of %s minutes today.</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Objectif du jour : %s minutes sur %s aujourd'hui.</translation>
    </message>
    <message>
        <source>Daily goal: %s of %s answers today.</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Objectif du jour : %s réponses sur %s aujourd'hui.</translation>
    </message>
    <message>
        <source>Daily goal met: %s of %s minutes today.</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Objectif du jour atteint : %s minutes sur %s aujourd'hui.</translation>
    </message>
    <message>
        <source>Daily goal met: %s of %s answers today.</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Objectif du jour atteint : %s réponses sur %s aujourd'hui.</translation>
    </message>
    <message>
        <source>Streak: 1 day.</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Série : 1 jour.</translation>
    </message>
    <message>
        <source>Streak: %s days.</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Série : %s jours.</translation>
    </message>
    <message>
        <source>The daily goal is a number from 1 to 999.</source>
        <translation>L'objectif du jour est un nombre de 1 à 999.</translation>
    </message>
    <message>
        <source>Course</source>
        <translation>Cours</translation>
    </message>
    <message>
        <source>&amp;Course...</source>
        <translation>&amp;Cours...</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuer</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Commencer</translation>
    </message>
    <message>
        <source>passed (%s %%)</source>
        <translation>réussie (%s %%)</translation>
    </message>
    <message>
        <source>open: %s of %s answers, %s %% right at the first try</source>
        <translation>ouverte : %s réponses sur %s, %s %% justes du premier coup</translation>
    </message>
    <message>
        <source>open</source>
        <translation>ouverte</translation>
    </message>
    <message>
        <source>locked</source>
        <translation>verrouillée</translation>
    </message>
    <message>
        <source>Next: %s</source>
        <translation>Ensuite : %s</translation>
    </message>
    <message>
        <source>Every lesson of this course is passed.</source>
        <translation>Toutes les leçons de ce cours sont réussies.</translation>
    </message>
    <message>
        <source>assigned</source>
        <translation>donné</translation>
    </message>
    <message>
        <source>assigned, due %s</source>
        <translation>donné, à rendre le %s</translation>
    </message>
    <message>
        <source>Some course files were skipped:</source>
        <translation>Certains fichiers de cours ont été ignorés :</translation>
    </message>
    <message>
        <source>Listen: %s (%s of 3)</source>
        <translation>Écoutez : %s (%s sur 3)</translation>
    </message>
    <message>
        <source>This lesson is locked: pass the lesson before it first.</source>
        <translation>Cette leçon est verrouillée : réussissez d'abord la leçon qui la précède.</translation>
    </message>
    <message>
        <source>Open any file in the class folder, or type a name there	Practice histories (*.sqlite)	*.sqlite	All files (*)</source>
        <translation>Ouvrez un fichier du dossier de classe, ou tapez-y un nom	Historiques (*.sqlite)	*.sqlite	Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Set the class folder and your name first: Settings &gt; Class Folder...</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Réglez d'abord le dossier de classe et votre nom : Réglages &gt; Dossier de classe...</translation>
    </message>
    <message>
        <source>Your practice history was published as %s.</source>
        <translation>Votre historique a été publié sous %s.</translation>
    </message>
    <message>
        <source>Your practice history could not be published: the folder %s cannot be written, or its disk is full. Your practice history itself is kept as it was.</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Votre historique n'a pas pu être publié : le dossier %s ne peut pas être écrit, ou son disque est plein. Votre historique lui-même est gardé tel qu'il était.</translation>
    </message>
    <message>
        <source>Your practice history could not be published as %s. Your practice history itself is kept as it was.</source>
        <translation>Votre historique n'a pas pu être publié sous %s. Votre historique lui-même est gardé tel qu'il était.</translation>
    </message>
    <message>
        <source>There is no practice history to publish: it is turned off (Settings &gt; Practice History...).</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Il n'y a pas d'historique à publier : il est désactivé (Réglages &gt; Historique des exercices...).</translation>
    </message>
    <message>
        <source>Some files of the class folder were skipped:</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Des fichiers du dossier de classe ont été laissés de côté :</translation>
    </message>
    <message>
        <source>Your history will be published as %s: characters that a file name cannot hold were replaced with _, and dots or blanks at the start or the end left out.</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Votre historique sera publié sous %s : les caractères qu'un nom de fichier ne peut pas contenir ont été remplacés par _, et les points ou blancs du début et de la fin retirés.</translation>
    </message>
    <message>
        <source>Export Gradebook	CSV Files (*.csv)	*.csv	csv</source>
        <translation>Exporter le carnet de notes	Fichiers CSV (*.csv)	*.csv	csv</translation>
    </message>
    <message>
        <source>The class folder %s holds no learner's history yet.</source>
        <translation>Le dossier de classe %s ne contient encore aucun historique d'élève.</translation>
    </message>
    <message>
        <source>"%s" cannot be a name in the class: type one with letters or digits.</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>« %s » ne peut pas être un nom dans la classe : tapez-en un avec des lettres ou des chiffres.</translation>
    </message>
    <message>
        <source>a little flat</source>
        <translation>un peu trop bas</translation>
    </message>
    <message>
        <source>a little sharp</source>
        <translation>un peu trop haut</translation>
    </message>
    <message>
        <source>a quarter-tone flat</source>
        <translation>un quart de ton trop bas</translation>
    </message>
    <message>
        <source>a quarter-tone sharp</source>
        <translation>un quart de ton trop haut</translation>
    </message>
    <message>
        <source>a semitone flat</source>
        <translation>un demi-ton trop bas</translation>
    </message>
    <message>
        <source>a semitone sharp</source>
        <translation>un demi-ton trop haut</translation>
    </message>
    <message>
        <source>three quarter-tones flat</source>
        <translation>trois quarts de ton trop bas</translation>
    </message>
    <message>
        <source>three quarter-tones sharp</source>
        <translation>trois quarts de ton trop haut</translation>
    </message>
    <message>
        <source>a whole tone flat</source>
        <translation>un ton trop bas</translation>
    </message>
    <message>
        <source>a whole tone sharp</source>
        <translation>un ton trop haut</translation>
    </message>
    <message>
        <source>%s semitones flat</source>
        <translation>%s demi-tons trop bas</translation>
    </message>
    <message>
        <source>%s semitones sharp</source>
        <translation>%s demi-tons trop haut</translation>
    </message>
    <message>
        <source>an octave low</source>
        <translation>une octave trop bas</translation>
    </message>
    <message>
        <source>an octave high</source>
        <translation>une octave trop haut</translation>
    </message>
    <message>
        <source>%s octaves low</source>
        <translation>%s octaves trop bas</translation>
    </message>
    <message>
        <source>%s octaves high</source>
        <translation>%s octaves trop haut</translation>
    </message>
    <message>
        <source>You were %s.</source>
        <translation>Vous étiez %s.</translation>
    </message>
    <message>
        <source>Listening</source>
        <translation>À l'écoute</translation>
    </message>
    <message>
        <source>No microphone or other audio input was found.</source>
        <translation>Aucun micro ni autre entrée audio n'a été trouvé.</translation>
    </message>
    <message>
        <source>The system refused the audio input (%s).</source>
        <translation>Le système a refusé l'entrée audio (%s).</translation>
    </message>
    <message>
        <source>The audio input could not be opened (%s).</source>
        <translation>L'entrée audio n'a pas pu être ouverte (%s).</translation>
    </message>
    <message>
        <source>The audio input "%s" went away. The drills take answers by clicks until it is back.</source>
        <translation>L'entrée audio « %s » a disparu. Les exercices prennent les réponses par clics jusqu'à son retour.</translation>
    </message>
    <message>
        <source>The system's default input</source>
        <translation>L'entrée par défaut du système</translation>
    </message>
    <message>
        <source>Nothing heard</source>
        <translation>Rien entendu</translation>
    </message>
    <message>
        <source>Zultra hears %s.</source>
        <translation>Zultra entend %s.</translation>
    </message>
    <message>
        <source>the system's default input</source>
        <translation>l'entrée par défaut du système</translation>
    </message>
</context>
<context>
    <name>Usage</name>
    <message>
        <source>Usage: zultra [FILE]... [/s FILE...]
Ear training: intervals, melodies and chords played on a MIDI synthesiser.

  FILE       a setup file (.ZUL) or a score log (.ZUS) to open; at most two
  /s         open the files that follow as score logs, whatever their extension
  --version  print the version and exit
  --help     print this help and exit
</source>
        <translatorcomment>French typography: a non-breaking space (U+00A0) before every colon.</translatorcomment>
        <translation>Utilisation : zultra [FICHIER]... [/s FICHIER...]
Entraînement de l'oreille : intervalles, mélodies et accords joués sur un
synthétiseur MIDI.

  FICHIER    un fichier de réglages (.ZUL) ou un journal des scores (.ZUS) à
             ouvrir ; deux au plus
  /s         ouvrir les fichiers qui suivent comme journaux des scores, quelle que
             soit leur extension
  --version  afficher la version et quitter
  --help     afficher cette aide et quitter
</translation>
    </message>
</context>
</TS>
