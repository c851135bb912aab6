-- The flattened organisation chart QA160MS_DATE, by whose paths (R_CODE) every rule places
-- departments and posts, is the server's to write: the organisation screen (QAI180) asks for it
-- after each save, and it is rebuilt whole from the chart's tables as ORG_CHART_ROWS gives it (the
-- rebuild SQLite runs in the program copies the same view). No user's role writes the table; a
-- user whose rights hold the screen rebuilds it, in his transaction. Returns the rows written.
CREATE OR REPLACE FUNCTION insa_rebuild_org_chart() RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  me text := insa_session_emp_no();
  n integer;
BEGIN
  IF me IS NOT NULL AND NOT ('QAI180' = ANY (insa_rights_programs(me))) THEN
    RAISE EXCEPTION 'ORA-20981: 부서/조직 관리(QAI180) 화면 권한이 없어 조직도를 다시 만들 수 없습니다';
  END IF;
  DELETE FROM QA160MS_DATE;
  INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, MAN_DEPT_CODE, MAN_DEPT_NAME, DEPT_TYPE,
                            DEPT_AFF_YN, LVL, SORT_ORD, L_NAME, R_CODE, R_NAME, R_NAME2)
  SELECT BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, MAN_DEPT_CODE, MAN_DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN, LVL,
         SORT_ORD, L_NAME, R_CODE, R_NAME, R_NAME2
    FROM ORG_CHART_ROWS WHERE CHART = 'QA160MS_DATE';
  GET DIAGNOSTICS n = ROW_COUNT;
  RETURN n;
END
$$;

-- The chart's tables as the chart screen (QAI180) saves them, refused in its words otherwise: a
-- management department (QA150MS) with its name, in use or not (USE_YN Y, N); a personnel
-- department (QA160MS) of a code of four characters (a department's path joins its parents' codes
-- and its own: a shorter code would make its path the start of others', and its people theirs),
-- with its name, of one of the screen's kinds (DEPT_TYPE 0 to 4) and
-- affiliations (DEPT_AFF_YN Y, N, P), in use or not; a version (QA170MS) from a day, to a day or
-- open; a department of a version's tree (QA170DT) in its sort order and, but the root "0000",
-- under a parent that is no finance department (the screen lists none as a parent): the rebuild
-- leaves a department without one out of every path, and all below it.
-- A value is checked where the row is added or the value changes: a version's tree moved to its
-- new start day takes its rows as they are. The server's own writes pass.
CREATE OR REPLACE FUNCTION insa_chart_guard() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  n jsonb;
  o jsonb;
  refusal text;
BEGIN
  IF TG_OP = 'DELETE' OR insa_session_emp_no() IS NULL THEN
    RETURN COALESCE(NEW, OLD);
  END IF;
  n := to_jsonb(NEW);
  o := CASE WHEN TG_OP = 'UPDATE' THEN to_jsonb(OLD) END;
  SELECT c.refusal INTO refusal
    FROM (VALUES
      (1, 'qa150ms', '{dept_name}'::text[], COALESCE(trim(n ->> 'dept_name'), '') = '', '관리부서명은 반드시 입력하세요'),
      (2, 'qa150ms', '{use_yn}', COALESCE(n ->> 'use_yn' NOT IN ('Y', 'N'), true),
       '사용여부는 Y(사용) 또는 N(미사용)으로 저장합니다'),
      (11, 'qa160ms', '{aff_dept_code}', length(COALESCE(n ->> 'aff_dept_code', '')) <> 4, '부서코드는 4자리로 입력하세요'),
      (3, 'qa160ms', '{aff_dept_name}', COALESCE(trim(n ->> 'aff_dept_name'), '') = '', '인사부서명은 반드시 입력하세요'),
      (4, 'qa160ms', '{dept_type}', COALESCE(n ->> 'dept_type' NOT IN ('0', '1', '2', '3', '4'), true),
       '부서구분은 0(상위), 1(부문), 2(팀), 3(파트), 4(재무부서) 가운데 하나로 저장합니다'),
      (5, 'qa160ms', '{dept_aff_yn}', COALESCE(n ->> 'dept_aff_yn' NOT IN ('Y', 'N', 'P'), true),
       '소속부서는 Y(인사부서), N(재무부서), P(판관부서) 가운데 하나로 저장합니다'),
      (6, 'qa160ms', '{use_yn}', COALESCE(n ->> 'use_yn' NOT IN ('Y', 'N'), true),
       '사용여부는 Y(사용) 또는 N(미사용)으로 저장합니다'),
      (7, 'qa170ms', '{bgn_date}', NOT insa_day_format_ok('bgn_date', n ->> 'bgn_date'), '사용시작일은 반드시 입력하세요'),
      (8, 'qa170ms', '{end_date}', NOT insa_day_format_ok('end_date', n ->> 'end_date'),
       '사용만료일은 날짜(YYYY-MM-DD)로 저장합니다'),
      (9, 'qa170dt', '{sort_ord}', n ->> 'sort_ord' IS NULL, '정렬순서는 반드시 입력하세요'),
      (12, 'qa170dt', '{up_aff_dept_code}',
       EXISTS (SELECT 1 FROM QA160MS D WHERE D.AFF_DEPT_CODE = n ->> 'up_aff_dept_code' AND D.DEPT_TYPE = '4'),
       '재무부서는 상위부서로 입력할 수 없습니다'),
      (10, 'qa170dt', '{aff_dept_code,up_aff_dept_code}',
       n ->> 'aff_dept_code' <> '0000' AND COALESCE(trim(n ->> 'up_aff_dept_code'), '') = '', '상위부서는 반드시 입력하세요')
    ) AS c(place, table_name, columns, refused, refusal)
   WHERE c.table_name = TG_TABLE_NAME AND c.refused
     AND (o IS NULL OR EXISTS (SELECT 1 FROM unnest(c.columns) k WHERE n -> k IS DISTINCT FROM o -> k))
   ORDER BY c.place LIMIT 1;
  IF refusal IS NOT NULL THEN
    RAISE EXCEPTION 'ORA-20985: %(%)', refusal,
      concat_ws(' ', upper(TG_TABLE_NAME), n ->> 'bgn_date', COALESCE(n ->> 'aff_dept_code', n ->> 'dept_code'));
  END IF;
  RETURN NEW;
END
$$;

-- A version's tree (QA170DT) stays whole, as the chart screen keeps it: a department with
-- departments under it is neither removed nor given another code, and a department added or moved
-- hangs under a parent of its version from which the root "0000" is reached, not under itself or
-- a department below it (the rebuild leaves any other department out of every path, and all below
-- it). Judged when the statement ends, so that a version removed, copied or moved whole passes;
-- with the tree whole before, a department the root no longer reaches has a removed parent or a
-- changed row on its way up, which these two checks see. The server's own writes pass.
CREATE OR REPLACE FUNCTION insa_chart_children_kept() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  code text;
  up text;
  seen text[];
BEGIN
  IF insa_session_emp_no() IS NULL THEN
    RETURN NULL;
  END IF;
  PERFORM insa_judge_alone('chart', CASE WHEN TG_OP = 'DELETE' THEN OLD.BGN_DATE ELSE NEW.BGN_DATE END);
  IF TG_OP <> 'INSERT'
     AND NOT EXISTS (SELECT 1 FROM QA170DT D WHERE D.BGN_DATE = OLD.BGN_DATE AND D.AFF_DEPT_CODE = OLD.AFF_DEPT_CODE)
     AND EXISTS (SELECT 1 FROM QA170DT D WHERE D.BGN_DATE = OLD.BGN_DATE AND D.UP_AFF_DEPT_CODE = OLD.AFF_DEPT_CODE) THEN
    RAISE EXCEPTION 'ORA-20985: %(QA170DT % %)',
      CASE WHEN TG_OP = 'DELETE' THEN '하위 부서가 있는 부서는 조직에서 삭제할 수 없습니다.'
           ELSE '하위 부서가 있는 부서는 다른 부서로 바꿀 수 없습니다.' END,
      OLD.BGN_DATE, OLD.AFF_DEPT_CODE;
  END IF;
  IF TG_OP = 'DELETE' OR (TG_OP = 'UPDATE' AND (NEW.BGN_DATE, NEW.AFF_DEPT_CODE, NEW.UP_AFF_DEPT_CODE)
                                                 IS NOT DISTINCT FROM (OLD.BGN_DATE, OLD.AFF_DEPT_CODE, OLD.UP_AFF_DEPT_CODE)) THEN
    RETURN NULL;
  END IF;
  code := NEW.AFF_DEPT_CODE;
  seen := ARRAY[code];
  WHILE code <> '0000' LOOP
    SELECT D.UP_AFF_DEPT_CODE INTO up FROM QA170DT D WHERE D.BGN_DATE = NEW.BGN_DATE AND D.AFF_DEPT_CODE = code;
    IF NOT FOUND OR COALESCE(up, '') = '' OR up = ANY (seen) THEN
      RAISE EXCEPTION 'ORA-20985: %(QA170DT % % → %)',
        '상위부서는 같은 조직에서 최상위 부서까지 이어진 부서 가운데 자신과 그 하위 부서가 아닌 부서로 입력하세요',
        NEW.BGN_DATE, NEW.AFF_DEPT_CODE, NEW.UP_AFF_DEPT_CODE;
    END IF;
    seen := seen || up;
    code := up;
  END LOOP;
  RETURN NULL;
END
$$;

-- Puts the chart's statement checks on the tables of the schema s (called by insa_apply_write_rules).
CREATE OR REPLACE FUNCTION insa_apply_chart_rules(s text) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM insa_put_trigger(s, 'insa_chart_children_kept', ARRAY['qa170dt'], 'AFTER INSERT OR DELETE OR UPDATE',
                           'insa_chart_children_kept');
END
$$;
