-- Tables of the surrounding systems that the program reads: the user administration (users,
-- menus, programs and menu rights) and the common codes shared with every system.

-- Sign-in users. PASSWORD_HASH holds the sign-in launcher's salted one-way hash
-- ("pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>"); PASSWORD_CODE is the column the
-- user administration itself keeps for labourer logins.
CREATE TABLE ZA010MS (
    EMP_NO         VARCHAR(8)   NOT NULL,
    EMP_NAME       VARCHAR(50),
    PASSWORD_CODE  VARCHAR(100),
    PASSWORD_HASH  VARCHAR(200),
    USE_YN         VARCHAR(1)   DEFAULT 'Y' NOT NULL,
    ADMIN_YN       VARCHAR(1)   DEFAULT 'N' NOT NULL,
    U_EMP_NO       VARCHAR(8),
    U_DATE         TIMESTAMP,
    U_IP           VARCHAR(15),
    CONSTRAINT PK_ZA010MS PRIMARY KEY (EMP_NO)
);

-- Top-level menus of a program (PROJECT_ID = the program file's name in upper case).
CREATE TABLE ZA040MS (
    PROJECT_ID   VARCHAR(20)  NOT NULL,
    MENU_ID      VARCHAR(20)  NOT NULL,
    MENU_NAME    VARCHAR(100) NOT NULL,
    DISPLAY_SEQ  INTEGER      DEFAULT 0 NOT NULL,
    U_EMP_NO     VARCHAR(8),
    U_DATE       TIMESTAMP,
    U_IP         VARCHAR(15),
    CONSTRAINT PK_ZA040MS PRIMARY KEY (PROJECT_ID, MENU_ID)
);
CREATE INDEX IX_ZA040MS_SEQ ON ZA040MS (PROJECT_ID, DISPLAY_SEQ);

-- The programs (screens) under each menu.
CREATE TABLE ZA050MS (
    PROJECT_ID    VARCHAR(20)  NOT NULL,
    MENU_ID       VARCHAR(20)  NOT NULL,
    PROGRAM_ID    VARCHAR(20)  NOT NULL,
    PROGRAM_NAME  VARCHAR(100) NOT NULL,
    DISPLAY_SEQ   INTEGER      DEFAULT 0 NOT NULL,
    U_EMP_NO      VARCHAR(8),
    U_DATE        TIMESTAMP,
    U_IP          VARCHAR(15),
    CONSTRAINT PK_ZA050MS PRIMARY KEY (PROJECT_ID, MENU_ID, PROGRAM_ID),
    CONSTRAINT FK_ZA050MS_ZA040MS FOREIGN KEY (PROJECT_ID, MENU_ID) REFERENCES ZA040MS (PROJECT_ID, MENU_ID)
);
CREATE INDEX IX_ZA050MS_SEQ ON ZA050MS (PROJECT_ID, MENU_ID, DISPLAY_SEQ);

-- A user's rights level in a program.
CREATE TABLE ZA130MS (
    EMP_NO         VARCHAR(8)  NOT NULL,
    PROJECT_ID     VARCHAR(20) NOT NULL,
    PROJECT_LEVEL  VARCHAR(10) NOT NULL,
    U_EMP_NO       VARCHAR(8),
    U_DATE         TIMESTAMP,
    U_IP           VARCHAR(15),
    CONSTRAINT PK_ZA130MS PRIMARY KEY (EMP_NO, PROJECT_ID)
);

-- The programs granted to a rights level.
CREATE TABLE ZA140MS (
    PROJECT_ID     VARCHAR(20) NOT NULL,
    PROJECT_LEVEL  VARCHAR(10) NOT NULL,
    PROGRAM_ID     VARCHAR(20) NOT NULL,
    U_EMP_NO       VARCHAR(8),
    U_DATE         TIMESTAMP,
    U_IP           VARCHAR(15),
    CONSTRAINT PK_ZA140MS PRIMARY KEY (PROJECT_ID, PROJECT_LEVEL, PROGRAM_ID)
);

-- Per-user exceptions to the level's programs: ADD_YN 'Y' adds a program, 'N' withdraws it.
CREATE TABLE ZA150MS (
    EMP_NO      VARCHAR(8)  NOT NULL,
    PROJECT_ID  VARCHAR(20) NOT NULL,
    PROGRAM_ID  VARCHAR(20) NOT NULL,
    ADD_YN      VARCHAR(1)  NOT NULL,
    U_EMP_NO    VARCHAR(8),
    U_DATE      TIMESTAMP,
    U_IP        VARCHAR(15),
    CONSTRAINT PK_ZA150MS PRIMARY KEY (EMP_NO, PROJECT_ID, PROGRAM_ID)
);

-- Common codes: a group HEAD, a code DETAIL (the head's own row has a single blank DETAIL; the
-- codes are the rows with DETAIL > ' '), its name, and extra columns ITEM1 to ITEM15 (ITEM15 is
-- the display order, a number held as text).
CREATE TABLE ZX010MS (
    HEAD         VARCHAR(10)  NOT NULL,
    DETAIL       VARCHAR(20)  NOT NULL,
    DETAIL_NAME  VARCHAR(100),
    ITEM1        VARCHAR(100),
    ITEM2        VARCHAR(100),
    ITEM3        VARCHAR(100),
    ITEM4        VARCHAR(100),
    ITEM5        VARCHAR(100),
    ITEM6        VARCHAR(100),
    ITEM7        VARCHAR(100),
    ITEM8        VARCHAR(100),
    ITEM9        VARCHAR(100),
    ITEM10       VARCHAR(100),
    ITEM11       VARCHAR(100),
    ITEM12       VARCHAR(100),
    ITEM13       VARCHAR(100),
    ITEM14       VARCHAR(100),
    ITEM15       VARCHAR(100),
    U_EMP_NO     VARCHAR(8),
    U_DATE       TIMESTAMP,
    U_IP         VARCHAR(15),
    CONSTRAINT PK_ZX010MS PRIMARY KEY (HEAD, DETAIL)
);
